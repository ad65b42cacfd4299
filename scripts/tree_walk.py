# The walk of the tree the build checks share: every folder under a top
# folder but the ones that hold no file of ours (hidden folders, build trees,
# the fuzz corpora), in a stable order.
import os

# A build tree is known by its cache, wherever it stands; "build" at the top
# also before its first configure.
SKIPPED_FOLDERS = {"corpus"}


def folders(top):
    """(folder path relative to top, its file names) of each folder kept."""
    for at, subfolders, files in os.walk(top):
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".") and d not in SKIPPED_FOLDERS
            and not (at == top and d == "build")
            and not os.path.exists(os.path.join(at, d, "CMakeCache.txt")))
        yield os.path.relpath(at, top), sorted(files)

// Tells from another process whether a named mapping exists: exit status 0
// when OpenFileMappingA finds it, 1 when it does not, 2 on a bad command line.
#include <win32/handles.h>
#include <win32/mapping.h>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, argv[1]);
    if (!mapping) return 1;
    CloseHandle(mapping);
    return 0;
}

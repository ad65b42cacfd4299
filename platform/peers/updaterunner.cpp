// The updater peer: stands in for the maker's update program that the main
// program starts after the update check. It records the parameters it was
// given, one per line, and ends; it updates nothing.
//
// Record: "param <text>" for each parameter as the C runtime split it (the
// launcher splits the Windows command line), then "end"; appended to the
// file LEDGORA_UPDATERUNNER_LOG names (a Linux path), else written to stdout.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::string record;
    for (int i = 1; i < argc; ++i) record += std::string("param ") + argv[i] + "\n";
    record += "end\n";
    const char* logPath = std::getenv("LEDGORA_UPDATERUNNER_LOG");
    FILE* out = logPath && *logPath ? std::fopen(logPath, "ab") : stdout;
    if (out == nullptr) return 2;
    bool written = std::fwrite(record.data(), 1, record.size(), out) == record.size();
    if (out != stdout) written = std::fclose(out) == 0 && written;
    return written ? 0 : 2;
}

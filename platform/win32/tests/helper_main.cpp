// The test helper program: a second process on the layer for the tests of
// behaviour between processes. Each command prints its answers, one a line.
#include <cstdio>
#include <cstring>
#include <string>

#include <win32/path_map.h>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    std::string command = argv[1];
    if (command == "cwd") {
        std::printf("%s\n", layer::CurrentDirectory().c_str());
        return 0;
    }
    return 2;
}

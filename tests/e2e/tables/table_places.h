// Where the tables of cases find the programs, the filing-program peer, the
// books of the end-to-end cases and the library that makes file calls fail
// (faultshim/): e2e_tables.txt in their working folder, which the build
// writes (one path a line, in this order).
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace e2e {

struct TablePlaces {
    std::filesystem::path programs;
    std::string peer;
    std::filesystem::path cases;
    std::filesystem::path faultShim;
};

inline TablePlaces ReadTablePlaces()
{
    std::ifstream in("e2e_tables.txt");
    TablePlaces places;
    std::string programs, cases, faultShim;
    if (!std::getline(in, programs) || !std::getline(in, places.peer) || !std::getline(in, cases) ||
        !std::getline(in, faultShim))
        throw std::runtime_error("e2e_tables.txt cannot be read in the working folder");
    places.programs = programs;
    places.cases = cases;
    places.faultShim = faultShim;
    return places;
}

}  // namespace e2e

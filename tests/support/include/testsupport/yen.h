// Amounts as tests state them: whole yen, in the store's units.
#pragma once

#include <cstdint>

namespace testsupport {

// Yen in the store's units of 1/10000.
constexpr int64_t Yen(int64_t yen)
{
    return yen * 10000;
}

}  // namespace testsupport

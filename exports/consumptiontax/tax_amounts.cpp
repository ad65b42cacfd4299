// Rounding, the securities scale and the edition rate of the consumption-tax file.
#include "tax_amounts.h"

#include <cstring>
#include <limits>

#include <decimal/decimal.h>

namespace consumptiontax {

int64_t RoundAmount(int64_t amount, uint8_t mode)
{
    int64_t whole = amount / 10000;
    int64_t rest = amount - whole * 10000;
    switch (mode) {
        case 1:
            return whole;
        case 2:
            return rest != 0 ? whole + 1 : whole;
        case 0: {
            // Signed digits of the rest; each carries into the one before.
            int64_t tenths = rest / 1000;
            int64_t hundredths = (rest / 100) % 10;
            int64_t thousandths = (rest % 100) / 10;
            int64_t tenThousandths = rest % 10;
            // With rest 4449 the digits are 4, 4, 4, 9: the 9 lifts the thousandths to 5, which
            // lifts each digit before it in turn, and once the tenths reach 5 one yen is added;
            // rest 4444 carries nothing.
            if (tenThousandths >= 5) ++thousandths;
            if (thousandths >= 5) ++hundredths;
            if (hundredths >= 5) ++tenths;
            return tenths >= 5 ? whole + 1 : whole;
        }
        default:
            return whole;
    }
}

int64_t MultiplyBy20(int64_t amount)
{
    // Taking the magnitude through unsigned arithmetic keeps the most negative amount
    // representable.
    uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    uint64_t integerPart = magnitude / 10000;
    // Splitting off the fraction lets the yen part be multiplied with an overflow check. For
    // example, 1.2345 yen (12345) gives 1 and 2345; the product is 20, and the fraction 46900
    // carries 4 and leaves 6900, so the result is 246900.
    uint64_t fraction = magnitude % 10000;
    uint64_t product = 0;
    if (MultiplyUInt64(integerPart, 20, &product) != 0) throw -1;
    product += fraction * 20 / 10000;
    fraction = fraction * 20 % 10000;
    // The result must stay a currency value: its magnitude below 2^63.
    constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (product > (kLargest - fraction) / 10000) throw -1;
    int64_t units = static_cast<int64_t>(product * 10000 + fraction);
    return amount < 0 ? -units : units;
}

namespace {

struct EditionRate {
    const char* key;
    int32_t rate;
};

constexpr EditionRate kEditions[] = {
    {"MORV-2310.exe", 1000}, {"MORV-2004.exe", 1000}, {"MORV-1910.exe", 1000}, {"MORV-1510.exe", 800},
    {"MORV-1504.exe", 800},  {"MORV-1404.exe", 800},  {"MORV-9704.exe", 500},
};

// Thresholds are tested newest first on the period end, and the first match wins. A period from
// 20150401 to 20160331 takes MORV-1504.exe (800) for filing category 1, whose test is on the
// start, but MORV-1510.exe for category 2.
const char* EditionKey(int32_t start, int32_t end, int32_t filingCategory)
{
    if (filingCategory == 0) return "MORV-2310.exe";
    if (end >= 20231001) return "MORV-2310.exe";
    if (end >= 20200401) return "MORV-2004.exe";
    if (end >= 20191001) return "MORV-1910.exe";
    // Simplified taxation takes the 2015-10 edition by the period's start.
    bool from1510 = filingCategory == 1 ? start >= 20160101 : end >= 20151001;
    if (from1510) return "MORV-1510.exe";
    if (start >= 20150401) return "MORV-1504.exe";
    if (end < 20140401) return "MORV-9704.exe";
    return "MORV-1404.exe";
}

}  // namespace

int32_t GetEditionTaxRate(int32_t periodStart, int32_t periodEnd, int16_t mode, int32_t altStart, int32_t,
                          int32_t filingCategory)
{
    int32_t start = mode == 1 ? altStart : periodStart;
    const char* key = EditionKey(start, periodEnd, filingCategory);
    // Each key EditionKey can return is listed in kEditions, so the search always finds a rate.
    for (const auto& edition : kEditions)
        if (std::strcmp(edition.key, key) == 0) return edition.rate;
    return 0;
}

}  // namespace consumptiontax

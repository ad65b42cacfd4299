// The refund-statement totals of the journal road: per statement line the
// amount booked over the chosen months, the part that is no taxable
// purchase, and the part under undetermined import categories. Amounts in
// 1/10000 yen; zero at the start of a run.
#pragma once

#include <cstdint>

namespace consumptiontax {

struct KanpuAmounts {
    int64_t Kessan = 0;          // debit less credit of the line's accounts (assets: acquisitions)
    int64_t HikazeiBun = 0;      // journal amounts of categories below 21, 24, or 30 and above
    int64_t MikakuteiYunyu = 0;  // journal amounts of categories 31 to 37 (not written)
};

// A corporation's statement: four lines and two asset amounts.
struct KanpuHojin {
    KanpuAmounts ShohinShiire;
    KanpuAmounts HanbaiIppan;
    KanpuAmounts EigyogaiHiyou;
    KanpuAmounts SonotaSoneki;
    int64_t KoteiShisan = 0;
    int64_t KurinobeShisan = 0;
};

// An individual's statement: eight lines by income kind.
struct KanpuKojin {
    KanpuAmounts JigyoShiire;
    KanpuAmounts JigyoHitsuyou;
    KanpuAmounts JigyoKoteiShisan;
    KanpuAmounts FudousanHitsuyou;
    KanpuAmounts FudousanKoteiShisan;
    KanpuAmounts SonotaShiire;
    KanpuAmounts SonotaHitsuyou;
    KanpuAmounts SonotaKoteiShisan;
};

}  // namespace consumptiontax

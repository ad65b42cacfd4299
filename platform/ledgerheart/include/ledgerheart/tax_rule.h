// ClRuleShohizeiShinkoku: the consumption-tax totals of the journal lines a
// condition selects, by block, rate and tax category, and by business
// category.
//
// Totalling: each side of a selected line with a tax category adds its
// amount, its tax and their sum into the fields of its category, positive
// on the category's natural side (sales credit, purchases debit, returns the
// other way) and negative on the other. The rate position comes from the
// side's rate and reduced flag (10 % -> 0, 8 % reduced -> 1, 8 % -> 2, 5 %
// -> 3, 3 % -> 4); a side without a rate takes the substitute rate; a side
// whose rate has no position is not totalled. Block 0 takes every side;
// purchase-type sides under the 80 % or 50 % invoice measure also go to
// block 1 or 2. Taxable sales (1) and their returns (6) also go to the
// business-type record of the side's business category (0 = the settings'
// main category; none when that is not 1-6). Categories:
//   1 taxable sales (13/21/29), 2 exports (45), 3 non-taxable other than
//   securities (53), 4 securities (37), 5 exports of non-taxable assets
//   (61), 6 returns of taxable sales (69/77/85), 7/8 returns of
//   non-taxable/exempt sales (93/101), 9 bad debts (405...), 10 recovered
//   bad debts (429...), 21/22/23 purchases for taxable/non-taxable/common
//   sales (109/133/157...), 25/26/27 their returns (261/285/309...),
//   41/42/43 import national tax (181/205/229...), 44 import local tax
//   (481), 45/46/47 returns of import national tax (333/357/381...),
//   48 return of import local tax (489). Single-amount fields take the
//   amount without tax, except 44 and 48, which take amount plus tax.
//   Every other category is not totalled.
#pragma once

#include <ledgerheart/find_records.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/tax_records.h>

#include <cstdint>

class ClRuleShohizeiShinkoku : public ClRuleBase {
public:
    // The rate x 100 of lines that carry "the standard rate of the period" (0).
    int32_t SetSubstTaxRate(int32_t rate);
    // Adds the totals into 15 rate records and 30 business-type records,
    // whose TaxRate, KeigenFlag and JigyoBunrui stay as preset. The filing
    // category, the zero argument, flag and value do not change the totals.
    int32_t SumTax(uint8_t filingCategory, const StFINDINFO* condition, StTAXREPORTRATEINFO* rates,
                   StTAXREPORTBUSINESSTYPEINFO* types, int32_t zero, int32_t flag, int32_t value);

private:
    int32_t substituteRate_ = 0;
};

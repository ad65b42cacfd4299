// What corptaxbridge and grouptaxbridge share of their rows
// (<linkframework/component_row.h>): the caption of every message and the
// company-name limit of BASIC.
#pragma once

#include <cstddef>
#include <string_view>

#include <linkframework/component_row.h>

namespace corptax {

inline constexpr const char* kCaption = kCorpTaxBridge.caption;
inline constexpr size_t kCompanyNameLimit = kCorpTaxBridge.companyNameLimit;
static_assert(std::string_view(kCorpTaxBridge.caption) == kGroupTaxBridge.caption);
static_assert(kCorpTaxBridge.companyNameLimit == kGroupTaxBridge.companyNameLimit);

}  // namespace corptax

// What incometaxassetbridge takes from its row (<linkframework/component_row.h>):
// the caption of every message.
#pragma once

#include <linkframework/component_row.h>

namespace incometax::asset {

inline constexpr const char* kCaption = kIncomeTaxAssetBridge.caption;

}  // namespace incometax::asset

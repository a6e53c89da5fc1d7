// A Myanmar date as people and the day card write it, read back: "ME 1388 Nadaw full moon",
// "ME 1387 Late Tagu waxing 1", "ME 1388 Second Waso waning 3", "ME 1388 Tagu day 20",
// "ME 1387 Tagu 30", and the Burmese forms ("မြန်မာနှစ် ၁၃၈၈ ခု၊ နတ်တော်လပြည့်နေ့",
// "၁၃၈၈ ခု၊ တန်ခူးလ ၂၀ ရက်မြောက်နေ့"), in either language whatever the current one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/language.h"
#include "model/myanmar_date_lookup.h"

namespace kl {

std::optional<model::WrittenMyanmarDate> parse_myanmar_date(std::string_view text);

// The date written back in `lang`, as the day card writes its Myanmar date
// ("ME 1388 Tagu day 20" for a day of the month).
std::string written_myanmar_date(Language lang, const model::WrittenMyanmarDate& date);

// The month's name as written (in `lang`): "Second Waso", "Late Tagu".
std::string written_month(Language lang, const model::WrittenMyanmarDate& date);

}  // namespace kl

// The words of the further day facts: the Sasana year, the year's name, Mahabote, Nakhat, the
// ten astrological days, the second list of observances, and what "kestrilune find" says
// about a Myanmar date that does not exist. In the language asked for, as texts.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "images/texts.h"
#include "model/day_astrology.h"
#include "model/myanmar_date_lookup.h"
#include "model/second_list.h"

namespace kl::images {

std::string_view year_name_word(Language lang, int index);      // 0..11: "Hpusha" .. "Mrigasiras"
std::string_view mahabote_word(Language lang, int house);       // 0..6: "Binga" .. "Puti"
std::string_view nakhat_word(Language lang, int index);         // 0..2: "Ogre", "Elf", "Human"
std::string_view astro_day_word(Language lang, model::AstroDay a);
std::string_view observance_text(Language lang, model::Observance o);

// The lines of the day card: "Sasana Year 2570", "Bhadrapaha Year", "Mahabote - Yaza Born",
// "Human Nakhat".
std::string sasana_line(Language lang, int sasana_year);
std::string year_name_line(Language lang, int index);
std::string mahabote_line(Language lang, int house);
std::string nakhat_line(Language lang, int index);

// A Myanmar date as the card writes it ("ME 1388 Nadaw full moon"), or with the day of the
// month when no phase is given ("ME 1388 Tagu day 20"). `lunar_month` in the calendar's
// numbering 1..14; `late` for Late Tagu and Late Kason.
std::string myanmar_date_words(Language lang, int me_year, int lunar_month, bool late, int phase, int number);

// One line: the date does not exist, why, and the day the arithmetic gives instead
// (`nearest`, written as myanmar_date_words writes it, and `gregorian` "YYYY-MM-DD").
// `month` is the month's name as the reason gives it: the late name before New Year Day,
// the plain one after it, the written one otherwise.
std::string missing_date_line(Language lang, const std::string& written, model::MissingReason reason, int me_year,
                              std::string_view month, int month_length, const std::string& nearest,
                              const std::string& gregorian);

// Every row of this file's tables, for all_texts().
void add_fact_rows(std::vector<TextRow>& rows);

}  // namespace kl::images

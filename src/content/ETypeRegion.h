#pragma once
// A region of the world. Items carry Europe to Oceania; All (the whole world) is a choice that selects
// every item, and None means no region has been chosen yet. Saved as the integer.
//
// Everything the game knows about a region is in the table below, so that a window, the save file and the
// flags file cannot disagree about it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Palette.h"
#include "core/ThemeColor.h"

enum class ETypeRegion : std::int32_t {
  None = -1,
  Europe = 0,
  Asia = 1,
  America = 2,
  Africa = 3,
  Oceania = 4,
  All = 5
};

struct RegionFacts {
  ETypeRegion region;
  // The enumerator's name, for log lines ("Europe", ..., "All").
  const char* name;
  // The scene object of the region's button, which scripts tap by name.
  const char* objectName;
  // The interface text of the region's name.
  const char* textKey;
  // The region column of the flags file; null for the whole world, which no item carries.
  const char* dataKey;
  // The region's silhouette, and the colour it is tinted with.
  const char* icon;
  ThemeColor color;
  // The background record of the region's mode selection.
  const char* background;
};

// The choosable regions in the order the player sees them (the enumerators' order, Europe to the whole
// world): element i describes ETypeRegion i.
inline constexpr std::array<RegionFacts, 6> Regions = {{
    {ETypeRegion::Europe, "Europe", "Europe", "region_europe", "europe", "Sprites/UI/region_europe",
     art::RegionEurope, "1"},
    {ETypeRegion::Asia, "Asia", "Asia", "region_asia", "asia", "Sprites/UI/region_asia", art::RegionAsia,
     "2"},
    {ETypeRegion::America, "America", "America", "region_america", "america", "Sprites/UI/region_america",
     art::RegionAmerica, "3"},
    {ETypeRegion::Africa, "Africa", "Africa", "region_africa", "africa", "Sprites/UI/region_africa",
     art::RegionAfrica, "4"},
    {ETypeRegion::Oceania, "Oceania", "Oceania", "region_oceania", "oceania", "Sprites/UI/region_oceania",
     art::RegionOceania, "5"},
    {ETypeRegion::All, "All", "World", "region_all", nullptr, "Sprites/UI/region_world", art::RegionWorld,
     "6"},
}};

// The order in which a fresh save file lists the progress records of the regions (its keys' alphabetical
// order, the whole world last). Older files were written in it; keep it.
inline constexpr std::array<ETypeRegion, 6> RegionSaveOrder = {ETypeRegion::Africa,  ETypeRegion::America,
                                                               ETypeRegion::Asia,    ETypeRegion::Europe,
                                                               ETypeRegion::Oceania, ETypeRegion::All};

// A region the player can choose: Europe to the whole world (not None, not a value outside the enumeration).
[[nodiscard]] constexpr bool IsChoosable(ETypeRegion region) {
  return region >= ETypeRegion::Europe && region <= ETypeRegion::All;
}

// The facts of a choosable region.
[[nodiscard]] constexpr const RegionFacts& Facts(ETypeRegion region) {
  return Regions[static_cast<std::size_t>(region)];
}

// "Europe", ..., "All", "None"; "Unknown" for a value outside the enumeration.
[[nodiscard]] constexpr const char* EnumName(ETypeRegion region) {
  if (region == ETypeRegion::None) return "None";
  return IsChoosable(region) ? Facts(region).name : "Unknown";
}

// The region of a flags-file key ("europe"), or nothing when the key names none.
[[nodiscard]] constexpr std::optional<ETypeRegion> RegionFromDataKey(std::string_view key) {
  for (const RegionFacts& facts : Regions) {
    if (facts.dataKey && key == facts.dataKey) return facts.region;
  }
  return std::nullopt;
}

static_assert(
    [] {
      for (std::size_t i = 0; i < Regions.size(); ++i) {
        if (static_cast<std::size_t>(Regions[i].region) != i) return false;
      }
      return true;
    }(),
    "Regions is indexed by the region's value");

// The menu's texts for the four options: the prefix shared by all four and
// the help text of each, shown in the pane while the option is highlighted.
#pragma once

namespace hostelry {

inline constexpr const char* kSettingPrefix = "^#E(Changing these options regenerates the Inn)#Z^^";

inline constexpr const char* kClassHelp =
    "^Low Class --> Middle Class --> High Class"
    "^^#FMost country inns will be Low Class. Only the larger towns and cities will have a High Class Inn.#Z";

inline constexpr const char* kSizeHelp =
    "^Small --> Medium --> Large --> Very Large"
    "^^#FSmall Inns are generally merely taverns and eateries without sleeping accomodations;"
    " the larger inns are more likely to have other patrons and rooms for rent.#Z";

inline constexpr const char* kLocalityHelp =
    "No locality #F('D&D' setting)#Z^Volokon     #F(Teutonic)#Z^"
    "Kaledia     #F(Anglic)#Z^Greycloak   #F(Anglic)#Z^Allacia     #F(Gothic)#Z^"
    "Vallachai   #F(Frankish)#Z^Tarkhe      #F(Gaelic)#Z^"
    "Farhaven    #F(Saxon)#Z^Drekmir     #F(Saxon)#Z";

inline constexpr const char* kTimeHelp =
    "Prime    #F(Dawn)#Z^Tierce   #F(Midmorning, a slow period)#Z"
    "^Nones    #F(Noon)#Z^Sext     #F(Afternoon)#Z"
    "^Vespers  #F(Sunset, the busiest time)#Z^Compline #F(Evening)#Z^Matins   #F(Late Night, good luck getting a room)#Z";

// The label of locality 0: "No Locale" in light red.
inline constexpr const char* kNoLocaleLabel = "#LNo Locale#Z";

}  // namespace hostelry

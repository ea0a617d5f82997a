// The section keys of "Menu.txt".
#include "inn/menu_courses.h"

#include "inn/settings.h"

namespace hostelry {

Text courseKey(int course) { return upperCase(Text(courseNames[static_cast<size_t>(course)])); }

Text classKey(int innClass) { return lowerCase(Text(innClassNames[static_cast<size_t>(innClass)])); }

}  // namespace hostelry

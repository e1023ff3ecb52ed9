/*
 * Supplies the colour and pen style entries, each table built on first call; colours are written
 * blue, green, red, so 0xFF0000 is blue and 0x0000FF is red.
 */
#include "line_combo_tables.h"

const char kDtMoreColours[] = "更多的颜色...";

const std::vector<DtColourEntry>& DtColourAdds() {
  static const std::vector<DtColourEntry> adds = {
      {kDtMoreColours, 0xF9E9D5}, {"洋红色", 0xFF00FF}, {"青色", 0xFFFF00},
      {"黄色", 0x00FFFF},         {"白色", 0xFFFFFF},   {"黑色", 0x000000},
      {"蓝色", 0xFF0000},         {"绿色", 0x00FF00},   {"红色", 0x0000FF},
  };
  return adds;
}

const std::vector<DtStyleEntry>& DtStyleAdds() {
  static const std::vector<DtStyleEntry> adds = {
      {"PS_DASHDOT", 3}, {"PS_DASH", 1}, {"PS_DOT", 2}, {"PS_SOLID", 0}};
  return adds;
}

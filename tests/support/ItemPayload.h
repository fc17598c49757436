// The item payload the panel's page sends with ZorlatUpdateClicked (and, with its index alone,
// ZorlatItemSelect): the list position, the ID and the four numbers, each element's text as
// given, so that a test can send what a page would never type.
#pragma once

#include <string>

namespace zorlat_test {

inline std::string ItemPayload(const std::string& item, const std::string& id, const std::string& x,
                               const std::string& y, const std::string& width,
                               const std::string& height) {
    return "<payload><item>" + item + "</item><ID>" + id + "</ID><locx>" + x + "</locx><locy>" + y +
           "</locy><width>" + width + "</width><height>" + height + "</height></payload>";
}

// The numbers written as std::to_string writes them ("110.000000").
inline std::string ItemPayload(int item, const std::string& id, double x, double y, double width,
                               double height) {
    return ItemPayload(std::to_string(item), id, std::to_string(x), std::to_string(y),
                       std::to_string(width), std::to_string(height));
}

}  // namespace zorlat_test

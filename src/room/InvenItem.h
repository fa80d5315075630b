// One inventory item's authored data: key, sprite, picture, and its names
// and descriptions by language name.
#pragma once
#include <map>
#include <string>

struct InvenItem {
    std::string key;
    std::string spriteName;
    std::string itemImage;  // picture resource path
    std::map<std::string, std::string> names;         // language name -> text
    std::map<std::string, std::string> descriptions;  // language name -> text
};

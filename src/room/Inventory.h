// The inventory of the room being played: item keys in the order gained.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

class Inventory {
public:
    std::vector<std::string> items;
    bool Has(const std::string& key) const { return std::find(items.begin(), items.end(), key) != items.end(); }
    void Clear() { items.clear(); }
};

// A packaged list of strings: the bots' names, the bots' looks.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class StringsContainer {
public:
    std::string iniSection;
    std::string iniKeyFormated;  // "{0}" stands for the index
    std::vector<std::string> texts;

    std::vector<std::string> Data() const { return texts; }
    std::vector<std::string> DataList() const { return texts; }
    // The asset's JSON form: {"iniSection": ..., "iniKeyFormated": ..., "texts": [...]}. A broken
    // text is logged and leaves the list empty.
    static StringsContainer FromJson(std::string_view json, std::string_view what);
};

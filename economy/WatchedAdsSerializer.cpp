/*
 * Keeps the list of seen advert names in memory and in one file: Awake reads it, AddSeenAd appends
 * and rewrites the whole file, and WasAdVisited searches the list in memory.
 */
#include "economy/WatchedAdsSerializer.h"

#include <algorithm>

#include "engine/io/DataFolder.h"
#include "engine/runtime/Log.h"

namespace {
// A list of names under its one key, or none.
std::optional<VisitedAds> Decode(const std::string& text) {
    auto tree = engine::Json::Parse(text);
    if (!tree || !tree->is_object()) return std::nullopt;
    VisitedAds read;
    auto it = tree->find("listOfVisitedAds");
    // A missing key is a valid empty list, whereas a key of the wrong type rejects the file.
    if (it == tree->end()) return read;
    if (!it->is_array()) return std::nullopt;
    for (const auto& name : *it) {
        // One entry that is not a string rejects the whole list, so no partial list is loaded.
        if (!name.is_string()) return std::nullopt;
        read.listOfVisitedAds.push_back(name.get<std::string>());
    }
    return read;
}
}  // namespace

void WatchedAdsSerializer::Awake() {
    visitedAds = {};
    LoadSeenAds();
}

void WatchedAdsSerializer::LoadSeenAds() {
    std::optional<std::string> text = engine::DataFolder::ReadText(kFileName);
    if (!text || text->empty()) return;
    std::optional<VisitedAds> read = Decode(*text);
    if (!read) {
        engine::DataFolder::MoveAside(kFileName, "is no list of seen adverts");
        return;
    }
    visitedAds = std::move(*read);
}

void WatchedAdsSerializer::AddSeenAd(const std::string& name) {
    // Names are not checked for duplicates, and the entry stays in memory even if the save fails.
    visitedAds.listOfVisitedAds.push_back(name);
    SaveSeenAds();
}

bool WatchedAdsSerializer::SaveSeenAds() {
    if (engine::DataFolder::WriteText(kFileName, engine::Json::Write(visitedAds))) return true;
    engine::Debug::LogError("WatchedAdsSerializer: the seen adverts could not be written");
    return false;
}

bool WatchedAdsSerializer::WasAdVisited(const std::string& name) const {
    const auto& list = visitedAds.listOfVisitedAds;
    return std::find(list.begin(), list.end(), name) != list.end();
}

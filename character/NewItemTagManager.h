// The "new" tags of skin sets: the asset "NewItemTag" lists the sets that arrived new, the file
// "/newItemTag.dat" the ones already tried on; a tag, once cleared, never comes back.
#pragma once
#include <string>
#include <vector>

#include "engine/io/BinaryRecord.h"
#include "engine/scene/Component.h"

struct NewItemTagData {
    std::vector<int32_t> triedOnNewItems;
};
// The class and field names are the file's format.
ENGINE_BINARY_RECORD(NewItemTagData, "NewItemTagData", triedOnNewItems)

class NewItemTagManager : public engine::Component {
public:
    static constexpr const char* kAsset = "NewItemTag";
    static constexpr const char* kSectionPrefix = "newSet_";
    std::string fileName = "/newItemTag.dat";
    NewItemTagData newItemTagData;
    std::vector<int> setsNeedingNewItemTag;

    void Awake() override;
    bool IsNewTagNeeded(int setId) const;
    void TriedOnSet(int setId);

private:
    void RemoveTried();
};

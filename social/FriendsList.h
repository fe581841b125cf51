// The friend chooser of the friends-game creation panel: one row per friend of the social network,
// a tap invites or uninvites; the player and at most five friends take part, counted as "n / 6".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "social/FacebookUser.h"

class FacebookController;
class Friend;
class FriendsGameInvitePlayersController;
namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

// A colour given as bytes.
constexpr engine::Color ColorBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

class FriendsList : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "FbGame/UI_FriendBar";
    static constexpr const char* kFakeFriendsTemplate = "FbGame/UI_FakeFriendsPanel";
    static constexpr const char* kFakeFriendsName = "FakeFriendsPanel";
    static constexpr const char* kInviteTemplate = "FbGame/UI_InviteFriendsOnFbButton";
    static constexpr const char* kInviteName = "InviteFriendsButton";
    static constexpr const char* kDefaultPhoto = "Social/default_photo";
    static constexpr int kMaxPlayers = 6;

    enum class ColorScheme { WHITE = 0, BLUE = 1 };
    // The row's image, its first text and its add button's image.
    struct Colors {
        engine::Color background, text, addButton;
    };
    static constexpr Colors whiteActive{ColorBytes(255, 255, 255, 255), ColorBytes(28, 76, 159, 255), ColorBytes(255, 255, 255, 255)};
    static constexpr Colors blueActive{ColorBytes(213, 232, 239, 255), ColorBytes(28, 76, 159, 255), ColorBytes(255, 255, 255, 255)};
    static constexpr Colors whiteInactive{ColorBytes(255, 255, 255, 255), ColorBytes(154, 166, 173, 255), ColorBytes(98, 98, 98, 132)};
    static constexpr Colors blueInactive{ColorBytes(213, 232, 239, 255), ColorBytes(154, 166, 173, 255), ColorBytes(98, 98, 98, 132)};

    std::vector<std::string> invitedFriends;
    std::vector<std::shared_ptr<FacebookUser>> allFriends;
    std::string bar = kRowTemplate;
    FacebookController* fbController = nullptr;
    bool enabledAdding = true;
    bool friendsListReady = false;
    engine::Button* startButton = nullptr;
    FriendsGameInvitePlayersController* hillsController = nullptr;
    engine::Text* chosenFriendsNumberText = nullptr;
    int chosenFriendsNumber = 1;

    void Start() override;
    void OnDestroy() override;

    void InviteFriend(Friend& row);
    // Start usable once a friend and a hill are chosen; never makes it unusable.
    void CheckStartButton();
    void ResetInvitedFriendsList();
    const std::vector<std::string>& GetInvitedFriends() const { return invitedFriends; }
    bool IsFriendsListReady() const { return friendsListReady; }
    void AddFriendsOnFB();

    std::vector<Friend*> Rows() const;
    // The text cut between whole characters, with an ellipsis, to fit the label's width.
    static std::string FitName(const std::string& name, const engine::Text& label);

private:
    void BuildView();
    void AddRow(const FacebookUser& user);
    void ShowCount();
    void StopListening();
    engine::Button* StartButton();
    engine::Event<>::Id photosListener_ = 0;
    bool listening_ = false;
};

// One row of the friend chooser.
class Friend : public engine::Component {
public:
    Friend() = default;
    Friend(std::string id_, std::string name_, std::shared_ptr<engine::Sprite> avatar_, bool added_)
        : id(std::move(id_)), friendName(std::move(name_)), avatar(std::move(avatar_)), added(added_) {}

    std::string id;
    std::string friendName;
    std::shared_ptr<engine::Sprite> avatar;
    engine::GameObject* addButton = nullptr;
    engine::GameObject* addedButton = nullptr;
    FriendsList::ColorScheme colors = FriendsList::ColorScheme::WHITE;
    bool added = false;

    const std::string& GetName() const { return friendName; }
    const std::string& GetId() const { return id; }
    const std::shared_ptr<engine::Sprite>& GetAvatar() const { return avatar; }
    bool IsAdded() const { return added; }
    void SetName(const std::string& name) { friendName = name; }
    void SetId(const std::string& value) { id = value; }
    void SetAvatar(std::shared_ptr<engine::Sprite> sprite) { avatar = std::move(sprite); }
    void SetAdded(bool value) { added = value; }

    // Colours the row's image, its first text and its add button's image.
    void ApplyScheme(const FriendsList::Colors& scheme);
    void ShowAdded(bool invited);
};

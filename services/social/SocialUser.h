#pragma once
// A player of a social platform: the signed-in one, a guest or a friend.
#include <memory>
#include <string>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace TLib {

enum class ePlatform { None = 0, Guest = 1, FaceBook = 2, Google = 3, Apple = 4, Twitter = 5, Line = 6 };

class SocialUser {
public:
    SocialUser(ePlatform platform, std::string id, std::string name, std::string imageUrl, bool isBot);
    SocialUser(ePlatform platform, std::string id, std::string name, std::shared_ptr<engine::Sprite> sprite,
               bool isBot);

    ePlatform platform() const { return m_platform; }
    const std::string& id() const { return m_id; }
    const std::string& name() const { return m_name; }
    const std::string& imageUrl() const { return m_imageUrl; }
    const std::shared_ptr<engine::Sprite>& profilePhotoSprite() const { return m_profilePhotoSprite; }
    bool isBot() const { return m_isBot; }
    // Keeps the picture and, when there is one, a sprite over all of it.
    void setProfilePhotoTexture2D(std::shared_ptr<engine::Texture2D> texture);

private:
    ePlatform m_platform = ePlatform::Guest;
    std::string m_id;
    std::string m_name;
    std::string m_imageUrl;
    std::shared_ptr<engine::Texture2D> m_profilePhotoTexture2D;
    std::shared_ptr<engine::Sprite> m_profilePhotoSprite;
    bool m_isBot = false;
};

}  // namespace TLib

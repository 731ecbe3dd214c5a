/*
 * Holds a platform user whose photo comes either as an image address or as a ready sprite, and
 * lets a texture set later replace the sprite.
 */
#include "services/social/SocialUser.h"

#include "engine/render/Texture.h"
#include "framework/core/graphics/GraphicHelper.h"

namespace TLib {

SocialUser::SocialUser(ePlatform platform, std::string id, std::string name, std::string imageUrl, bool isBot)
    : m_platform(platform), m_id(std::move(id)), m_name(std::move(name)), m_imageUrl(std::move(imageUrl)),
      m_isBot(isBot) {}

SocialUser::SocialUser(ePlatform platform, std::string id, std::string name, std::shared_ptr<engine::Sprite> sprite,
                       bool isBot)
    : m_platform(platform), m_id(std::move(id)), m_name(std::move(name)), m_profilePhotoSprite(std::move(sprite)),
      m_isBot(isBot) {}

void SocialUser::setProfilePhotoTexture2D(std::shared_ptr<engine::Texture2D> texture) {
    m_profilePhotoTexture2D = std::move(texture);
    // A null texture clears the stored texture but leaves the earlier sprite, including one given
    // to the constructor.
    if (m_profilePhotoTexture2D) m_profilePhotoSprite = GraphicHelper::texture2DToSprite(m_profilePhotoTexture2D);
}

}  // namespace TLib

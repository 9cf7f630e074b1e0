#pragma once
// What the engine's body save record asks of the player (player/Player.h implements it): the
// mass and character flag a body had before the player's current state took it over.
namespace vyr
{
    class iPhysicsBody;
}

class iKazPlayerBodySave
{
public:
    virtual ~iKazPlayerBodySave() = default;

    virtual void OnSaveBody(vyr::iPhysicsBody* apBody, float& afMass, bool& abCollideCharacter) = 0;
};

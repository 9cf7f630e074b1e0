#pragma once
// The impact hook every body of an object prop carries: each contact goes on to the exact
// test, and each reported collision is weighed for breaking and for hurting a character.
#include "physics/PhysicsBody.h"

class cKazProp_Object;

// No virtual destructor: the object deletes it as this type.
class cKazProp_Object_BodyCallback final : public vyr::iPhysicsBodyCallback
{
public:
    explicit cKazProp_Object_BodyCallback(cKazProp_Object* apObject) : mpObject(apObject) {}

    bool OnAABBCollide(vyr::iPhysicsBody*, vyr::iPhysicsBody*) override { return true; }
    void OnBodyCollide(vyr::iPhysicsBody* apBody, vyr::iPhysicsBody* apOther,
                       vyr::cPhysicsContactData* apContactData) override;

private:
    cKazProp_Object* mpObject;
};

// The joints of an entity file, between the bodies it made.
#include "resources/EntityLoader_Object.h"

namespace vyr
{
    void cEntityLoader_Object::LoadJoints(cXmlElement* apJointsElem, const tString& asName,
                                          const cMatrixf& a_mtxTransform, cWorld* apWorld,
                                          iPhysicsWorld* apPhysicsWorld,
                                          tEntityLoaderBodyMap& a_mapBodies)
    {
        (void)apJointsElem, (void)asName, (void)a_mtxTransform, (void)apWorld;
        (void)apPhysicsWorld, (void)a_mapBodies;
    }

    void cEntityLoader_Object::SetJointProperties(iPhysicsJoint* apJoint, cXmlElement* apElement,
                                                  cWorld* apWorld)
    {
        (void)apJoint, (void)apElement, (void)apWorld;
    }

    void cEntityLoader_Object::LoadController(iPhysicsJoint* apJoint, iPhysicsWorld* apPhysicsWorld,
                                              cXmlElement* apElement)
    {
        (void)apJoint, (void)apPhysicsWorld, (void)apElement;
    }
} // namespace vyr

#pragma once
// The loader base of every enemy type: it lets the engine build the entity file's objects,
// makes the type's enemy, hands the objects over, builds its character body, reads the
// variables all enemies share, lets the type read its own, adds the enemy to the map being
// loaded and then reads the map instance's variables.
#include "enemies/EnemyTypes.h"
#include "resources/EntityLoader_Object.h"

class cKazMap;
class iKazEnemy;

// The character-body variables of an entity file, as read.
class cKazEnemyBodyVars
{
public:
    vyr::cVector3f mvSize = vyr::cVector3f(1, 1, 1);
    float mfMass = 1;
    bool mbAccurateClimbing = false;
    float mfMaxNoSlideSlopeAngle = 0; // radians
    float mfMaxPushMass = 0;
    float mfPushForce = 0;
    float mfCharacterMaxPushMass = 0;
    float mfCharacterPushForce = 0;
    float mfMaxStepSize = 0;
    float mfMaxStepSizeInAir = 0;
    float mfStepClimbSpeed = 0;
    vyr::cVector3f mvOffsetRot = vyr::cVector3f(0, 0, 0); // radians
    vyr::cVector3f mvOffsetTrans = vyr::cVector3f(0, 0, 0);

    // The mesh's offset from the body: the rotation, then the translation less half the
    // body's height, so by default the mesh's origin sits at the body's feet.
    vyr::cMatrixf OffsetMatrix() const;
};

class iKazEnemyLoader : public vyr::cEntityLoader_Object
{
public:
    explicit iKazEnemyLoader(const vyr::tString& asEntityTypeName);

    // "bloodsplat", "claws", "slash" in any case; anything else is blood splat after an error.
    static eKazDamageType ToDamageType(const vyr::tString& asName);

    // Typed reads that fall back to the default, with a warning naming the entity, when a
    // present value cannot be read as the type. A vector needs exactly its count of numbers.
    static vyr::cVector3f ReadVector3(const vyr::cResourceVarsObject* apVars,
                                      const vyr::tString& asEntity, const vyr::tString& asName,
                                      const vyr::cVector3f& avDefault);
    static vyr::cVector2f ReadVector2(const vyr::cResourceVarsObject* apVars,
                                      const vyr::tString& asEntity, const vyr::tString& asName,
                                      const vyr::cVector2f& avDefault);

    // The entity variables every enemy shares but the body and the attack shape: senses,
    // music, player search, movement, hit reactions, the two attack damage records and
    // the ambient sounds.
    static void ReadEntityVariables(iKazEnemy* apEnemy, const vyr::cResourceVarsObject* apVars);
    static cKazEnemyBodyVars ReadBodyVariables(const vyr::cResourceVarsObject* apVars,
                                               const vyr::tString& asEntity);
    static void ReadAttackDamageData(const vyr::cResourceVarsObject* apVars,
                                     const vyr::tString& asEntity, const vyr::tString& asPrefix,
                                     cEnemyAttackDamageData* apData);
    // The map instance's variables every enemy shares.
    static void ReadInstanceVariables(iKazEnemy* apEnemy, const vyr::cResourceVarsObject* apVars);

protected:
    void BeforeLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                    vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
    void AfterLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                   vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;

    virtual iKazEnemy* CreateEnemy(const vyr::tString& asName, int alID, cKazMap* apMap) = 0;
    virtual void LoadVariables(iKazEnemy* apEnemy, vyr::cXmlElement* apRootElem) = 0;
    virtual void LoadInstanceVariables(iKazEnemy* apEnemy,
                                       vyr::cResourceVarsObject* apInstanceVars) = 0;

    void LoadAttackSizeData(const vyr::tString& asPrefix, cEnemyAttackSizeData* apData,
                            iKazEnemy* apEnemy, vyr::cWorld* apWorld);
};

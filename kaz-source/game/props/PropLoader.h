#pragma once
// The loader base of every prop kind: it lets the engine build the entity file's objects,
// makes the kind's prop, hands the objects over, and reads the variables all props share
// from the entity file and from the map instance before the kind reads its own.
#include "resources/EntityLoader_Object.h"

class cKazMap;
class iKazProp;

class iKazPropLoader : public vyr::cEntityLoader_Object
{
public:
    explicit iKazPropLoader(const vyr::tString& asEntityTypeName);

    // Typed reads of a variable store that fall back to the default, with a warning naming the
    // entity, when a present value cannot be read as the type (instead of passing 0 on).
    static float ReadFloat(const vyr::cResourceVarsObject* apVars, const vyr::tString& asEntity,
                           const vyr::tString& asName, float afDefault);
    // ReadFloat that also gives the default, with the warning, for "nan" and "inf".
    static float ReadFiniteFloat(const vyr::cResourceVarsObject* apVars,
                                 const vyr::tString& asEntity, const vyr::tString& asName,
                                 float afDefault);
    static int ReadInt(const vyr::cResourceVarsObject* apVars, const vyr::tString& asEntity,
                       const vyr::tString& asName, int alDefault);
    static bool ReadBool(const vyr::cResourceVarsObject* apVars, const vyr::tString& asEntity,
                         const vyr::tString& asName, bool abDefault);
    static vyr::cColor ReadColor(const vyr::cResourceVarsObject* apVars,
                                 const vyr::tString& asEntity, const vyr::tString& asName,
                                 const vyr::cColor& aDefault);

    // The variables every prop reads from its entity file, and from its map instance (all
    // but the mesh's shadow flag).
    static void ReadEntityVariables(iKazProp* apProp, const vyr::cResourceVarsObject* apVars);
    static void ReadInstanceVariables(iKazProp* apProp, const vyr::cResourceVarsObject* apVars,
                                      bool abForceFullGameSave);

    float mfDefaultMaxFocusDistance;
    bool mbForceFullGameSave;

protected:
    void BeforeLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                    vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
    void AfterLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                   vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;

    virtual iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) = 0;
    virtual void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) = 0;
    virtual void LoadInstanceVariables(iKazProp* apProp,
                                       vyr::cResourceVarsObject* apInstanceVars) = 0;
};

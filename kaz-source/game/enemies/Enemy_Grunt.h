#pragma once
// The game loader of the "Enemy_Grunt" type; the game objects it builds come with their own work.
#include "resources/EntityLoader_Object.h"

class cKazEnemyLoader_Grunt : public vyr::cEntityLoader_Object
{
public:
    explicit cKazEnemyLoader_Grunt(const vyr::tString& asName);

protected:
    void BeforeLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                    vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
    void AfterLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                   vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
};

// Entity files as the game's enemies read them: after the nesting check and the parse, the
// file's UserDefinedVariables go through the enemy loader's readers for the shared entity
// variables, the character body and the map instance, on an enemy without a map, which is
// then set up and updated with its sound states stepped through.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyLoader.h"
#include "impl/XmlDocumentTiny.h"
#include "resources/ResourceVarsObject.h"
#include "system/XmlNesting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    vyrfuzz::Modules();
    vyrfuzz::BareBase();
    const std::string sPath = vyrfuzz::WriteInput("input.ent", apData, alSize);
    const vyr::tWString sWPath = vyrfuzz::W(sPath);
    if (!vyr::cXmlNesting::FileWithin(sWPath))
        return 0;
    vyr::cXmlDocumentTiny doc("input.ent");
    if (!doc.CreateFromFile(sWPath))
        return 0;
    vyr::cXmlElement* pVars = doc.GetFirstElement("UserDefinedVariables");
    if (pVars == nullptr)
        return 0;
    vyr::cResourceVarsObject vars;
    vars.LoadVariables(pVars);
    iKazEnemy enemy;
    iKazEnemyLoader::ReadEntityVariables(&enemy, &vars);
    const cKazEnemyBodyVars body = iKazEnemyLoader::ReadBodyVariables(&vars, "fuzz");
    enemy.m_mtxCharBodyOffset = body.OffsetMatrix();
    iKazEnemyLoader::ReadInstanceVariables(&enemy, &vars);
    enemy.SetupAfterLoad(nullptr);
    for (int lState = eKazEnemySoundState_None; lState < eKazEnemySoundState_LastEnum; ++lState)
    {
        enemy.ChangeSoundState(static_cast<eKazEnemySoundState>(lState));
        enemy.SetMoveSpeed(static_cast<eKazEnemyMoveSpeed>(lState % 2));
        enemy.OnUpdate(1.0f / 60.0f);
    }
    enemy.GiveDamage(enemy.mfHealth + 1, 10);
    enemy.OnUpdate(1.0f / 60.0f);
    return 0;
}

// Entity files as the game's props read them: after the nesting check and the parse, the
// file's UserDefinedVariables go through the prop loader's typed readers for the entity
// variables, and the same store is read as map-instance variables, on a prop without a map.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "resources/ResourceVarsObject.h"
#include "system/XmlNesting.h"

namespace
{
    class cFuzzProp : public iKazProp
    {
    public:
        cFuzzProp() : iKazProp("fuzz", 1, nullptr, eKazPropType_Object) {}
        bool CanInteract(vyr::iPhysicsBody*) override { return false; }
        bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
        eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
        {
            return eKazFocusCrosshair_Default;
        }
        iKazEntity_SaveData* CreateSaveData() override { return nullptr; }
        void OnConnectionStateChange(iKazEntity*, int) override {}
        void OnResetProperties() override {}
        void OnSetupAfterLoad(vyr::cWorld*) override {}
        void UpdatePropSpecific(float) override {}
    };
} // namespace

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
    cFuzzProp prop;
    iKazPropLoader::ReadEntityVariables(&prop, &vars);
    iKazPropLoader::ReadInstanceVariables(&prop, &vars, alSize % 2 == 0);
    prop.SetupAfterLoad(nullptr);
    prop.OnUpdate(1.0f / 60.0f);
    prop.SetEffectsActive(false, true);
    prop.OnUpdate(1.0f / 60.0f);
    return 0;
}

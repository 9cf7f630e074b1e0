#include "props/Prop_Button.h"

using namespace vyr;

cKazPropLoader_Button::cKazPropLoader_Button(const tString& asName) : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_Button::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazPropLoader_Button::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

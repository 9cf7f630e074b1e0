#include "map/StaticProp.h"

using namespace vyr;

cKazStaticPropLoader::cKazStaticPropLoader(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazStaticPropLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazStaticPropLoader::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

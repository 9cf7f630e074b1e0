#include "specialprops/Prop_EmotionStone.h"

using namespace vyr;

cKazPropLoader_EmotionStone::cKazPropLoader_EmotionStone(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_EmotionStone::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                             cResourceVarsObject*)
{
}

void cKazPropLoader_EmotionStone::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                            cResourceVarsObject*)
{
}

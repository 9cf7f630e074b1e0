#include "map/Area_SlimeDamage.h"

using namespace vyr;

cKazAreaLoader_SlimeDamage::cKazAreaLoader_SlimeDamage(const tString& asName) : iAreaLoader(asName)
{
}

void cKazAreaLoader_SlimeDamage::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                      cWorld*)
{
}

#include "map/Area_Liquid.h"

using namespace vyr;

cKazAreaLoader_Liquid::cKazAreaLoader_Liquid(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Liquid::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                 cWorld*)
{
}

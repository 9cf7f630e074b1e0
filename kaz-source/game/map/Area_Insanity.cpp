#include "map/Area_Insanity.h"

using namespace vyr;

cKazAreaLoader_Insanity::cKazAreaLoader_Insanity(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Insanity::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                   cWorld*)
{
}

#include "map/CommentaryIcon.h"

using namespace vyr;

cKazCommentaryIconLoader::cKazCommentaryIconLoader(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazCommentaryIconLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                          cResourceVarsObject*)
{
}

void cKazCommentaryIconLoader::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                         cResourceVarsObject*)
{
}

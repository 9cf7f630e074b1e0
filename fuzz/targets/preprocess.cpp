// The shader text preprocessor ("@ifdef", "@define", "@include" ...), over the input as the
// shader text with a few variables set; includes resolve inside the private folder.
#include "FuzzSupport.h"
#include "system/PreprocessParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const vyr::tString sInput(reinterpret_cast<const char*>(apData), alSize);
    vyr::cPreprocessParser parser;
    vyr::cParserVarContainer vars;
    vars.Add("UseNormalMapping", "");
    vars.Add("LightCount", 2);
    vars.Add("Scale", 0.5f);
    vyr::tString sOutput;
    parser.Parse(&sInput, &sOutput, &vars, vyrfuzz::W(vyrfuzz::Folder()));
    return 0;
}

// Stands in for the game in the launcher's tests: notes how it was started in the file the
// environment names, and ends with 0.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

int main(int argc, char**)
{
    const char* pMarker = getenv("LAUNCHER_STANDIN_MARKER");
    if (pMarker == nullptr)
        return 3;
    char sCwd[PATH_MAX] = "";
    if (getcwd(sCwd, sizeof(sCwd)) == nullptr)
        return 4;
    FILE* pFile = fopen(pMarker, "w");
    if (pFile == nullptr)
        return 5;
    fprintf(pFile, "argc=%d cwd=%s\n", argc, sCwd);
    fclose(pFile);
    return 0;
}

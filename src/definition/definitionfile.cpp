#include "definitionfile.h"

#include "definitionformat.h"

FileResult WriteDefinitionFileFrom(const GridSnapshot &grid, const std::string &path)
{
    if (path.empty())
        return {FileProblem::NotFound, {}};
    return WriteWholeFile(path, BuildDefinitionFile(grid));
}

FileResult ReadDefinitionFileInto(const std::string &path, GridSnapshot &grid)
{
    if (path.empty())
        return {FileProblem::NotFound, {}};
    std::string bytes;
    FileResult result = ReadWholeFile(path, LargestDefinitionFile, bytes);
    if (result)
        ReadDefinitionBytes(bytes, grid);
    return result;
}

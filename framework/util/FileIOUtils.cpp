/*
 * Reads and writes whole text files, reporting failures to the log instead of throwing.
 */
#include "framework/util/FileIOUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

std::optional<std::string> FileIOUtils::ReadTextFile(const std::string& sFileName) {
    std::error_code ec;
    std::string path = sFileName;
    // The error_code overload does not throw; a path that cannot be checked counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        path = sFileName + ".txt";
        if (!std::filesystem::exists(path, ec)) {
            engine::Debug::Log("Could not find file '" + sFileName + "'.");
            return std::nullopt;
        }
    }
    // Binary mode keeps line ends exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogWarning("Something went wrong with read.  cannot open " + path);
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file yields an empty string, not nullopt.
    return ss.str();
}

void FileIOUtils::WriteTextFile(const std::string& sFilePathAndName,
                                const std::string& sTextContents) {
    std::ofstream out(sFilePathAndName, std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::Debug::LogWarning("Something went wrong with write.  cannot open " +
                                  sFilePathAndName);
        return;
    }
    // The added line end means that reading the file back returns the text plus one newline.
    out << sTextContents << '\n';
}

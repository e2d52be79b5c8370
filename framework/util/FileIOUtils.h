#pragma once
#include <optional>
#include <string>

class FileIOUtils {
public:
    // The whole text of the file (or of the file + ".txt"); none when it cannot be had.
    static std::optional<std::string> ReadTextFile(const std::string& sFileName);
    // Creates or overwrites the file with the text and one line end.
    static void WriteTextFile(const std::string& sFilePathAndName,
                              const std::string& sTextContents);
};

#pragma once
// The program's generated images: which bitmaps exist, their sizes and
// what each picture shows. Writes the files and a resource script that
// names them.

#include "tools/icongen/IconScript.h"
#include "tools/icongen/PictureWords.h"

#include <filesystem>

namespace icongen {

// The script of the images, which the resource scripts include.
inline constexpr const char* kImagesScriptName = "shell_images.rc";
// The script of a language's pictures, which its catalogue takes whole.
inline constexpr const char* kLanguagePicturesScriptName = "language_images.rc";

// Whether a toolbar button of the command shows a picture of its own (a
// glyph, or the short letters of the command) rather than the tile
// numbered with the command's last two digits.
bool HasCommandPicture(unsigned command);

// Writes every image into outDir/images and the script outDir/shell_images.rc
// (BITMAP and ICON statements with paths relative to outDir). Throws
// std::runtime_error when a toolbar the images need is not in the script.
void WriteCatalogue(const ResourceScript& script, const std::filesystem::path& outDir);

// Writes the pictures with words (the wizard's and the intro's) in the
// words' language into outDir/images and the script
// outDir/language_images.rc. Throws std::runtime_error for a word the
// language lacks or the font cannot draw.
void WriteLanguagePictures(const PictureWords& words, const std::filesystem::path& outDir);

}  // namespace icongen

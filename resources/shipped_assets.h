#pragma once

namespace punctora {

// Registers the files shipped inside the program that the data folder gets at first start
// (event pictures, help, alarm sounds); InstallShippedDefaults() copies what is missing.
void RegisterShippedAssets();

} // namespace punctora

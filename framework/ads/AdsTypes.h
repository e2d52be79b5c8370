#pragma once

// Registers the ads components with the type registry. Safe to call more than once.
void RegisterAdsTypes();

/*
 * Passes the MRec format, its label and its ad unit to the shared ad view base, adding nothing
 * more.
 */
#include "framework/ads/MaxMrec.h"

#include <utility>

namespace Brastel::Scripts::Business::Context::AdsClient {

MaxMrec::MaxMrec(std::string mRecAdUnitId, engine::AdViewPosition position, MaxAdsClient* adsClient)
    : MaxAdView(engine::AdFormat::MRec, "MRec ad", std::move(mRecAdUnitId), position, adsClient) {}

}  // namespace Brastel::Scripts::Business::Context::AdsClient

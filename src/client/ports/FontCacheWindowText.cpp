/*
 * Reads the edition settings through a reference, so later changes to them show, and asks the font
 * cache's language about charsets.
 */
#include "client/ports/FontCacheWindowText.h"

#include "3dlib/text/FontCache.h"
#include "shell/ClientInfo.h"

FontCacheWindowText::FontCacheWindowText(const ClientInfoSettings& info, FontCache& fonts)
    : FontCacheText(fonts), info_(info) {}

int FontCacheWindowText::LanguageType() { return info_.languageType; }

int FontCacheWindowText::CodePage() { return info_.codePage; }

bool FontCacheWindowText::MultiCharset() { return Fonts().Language().IsMultiCharset(); }

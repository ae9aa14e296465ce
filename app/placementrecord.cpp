/*
 * Converts a window placement to and from its stored text. Saving maps the reported state through
 * StoredShowStateOf and formats six numbers; reading cuts the record, splits at most four tokens,
 * parses each without ever failing, and builds a placement whose size comes from the window rather
 * than the record.
 */
#include "app/placementrecord.h"

#include "framework/base/mbcs.h"

StoredShowState StoredShowStateOf(UINT reportedFlags, UINT reportedShowCmd,
                                  UINT defaultShowCommand) {
    switch (reportedShowCmd) {
    case SW_SHOWNORMAL:
        return {0, defaultShowCommand};
    case SW_SHOWMAXIMIZED:
        return {WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED};
    case SW_SHOWMINIMIZED:
        // Any nonzero reported flags become WPF_RESTORETOMAXIMIZED, whatever their bits were.
        return {reportedFlags != 0 ? WPF_RESTORETOMAXIMIZED : 0, SW_SHOWMINNOACTIVE};
    // Every other show command, SW_HIDE among them, is stored as SW_SHOWNORMAL.
    default:
        return {0, SW_SHOWNORMAL};
    }
}

CString FormatPlacementRecord(UINT flags, UINT showCmd, const RECT& normal) {
    CString record;
    // Through the unsigned casts a left of -8 prints as 4294967288.
    record.Format("%u,%u,%u,%u,%u,%u", flags, showCmd, static_cast<unsigned>(normal.left),
                  static_cast<unsigned>(normal.top), static_cast<unsigned>(normal.right),
                  static_cast<unsigned>(normal.bottom));
    return record;
}

std::vector<std::string_view> SplitPlacementRecord(std::string_view text, std::size_t maxTokens) {
    constexpr std::string_view separators = ",\r\n";
    std::vector<std::string_view> tokens;
    std::size_t position = text.find_first_not_of(separators);
    while (position != std::string_view::npos && tokens.size() < maxTokens) {
        const std::size_t end = text.find_first_of(separators, position);
        tokens.push_back(text.substr(position, end - position));
        // Runs of separators are skipped, so ",,5\r\n" gives the one token "5"; an end of npos
        // ends the loop.
        position = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return tokens;
}

LONG ParsePlacementNumber(std::string_view token) {
    std::size_t position = 0;
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    while (position < token.size() && whiteSpace.find(token[position]) != std::string_view::npos) {
        ++position;
    }
    bool negative = false;
    if (position < token.size() && (token[position] == '+' || token[position] == '-')) {
        negative = token[position] == '-';
        ++position;
    }
    // Unsigned arithmetic wraps rather than overflowing: "4294967288" stays 4294967288 and the
    // final cast reads it as -8, so a formatted record reads back its negative coordinates.
    std::uint32_t value = 0;
    while (position < token.size() && token[position] >= '0' && token[position] <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(token[position] - '0');
        ++position;
    }
    return static_cast<LONG>(negative ? 0 - value : value);
}

WINDOWPLACEMENT ParsePlacementRecord(std::string_view record, SIZE currentSize, POINT maxPosition) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.ptMinPosition = POINT{0, 0};
    placement.ptMaxPosition = maxPosition;

    const auto tokens =
        SplitPlacementRecord(CutWithoutSplitting(record, placementRecordReadLimit), 4);
    const auto field = [&](std::size_t index) {
        return index < tokens.size() ? ParsePlacementNumber(tokens[index]) : 0;
    };
    placement.flags = static_cast<UINT>(field(0));
    placement.showCmd = static_cast<UINT>(field(1));
    // Left and top are also the base of the rectangle below, whose sums are done unsigned so that
    // a corner near the LONG limit wraps instead of overflowing.
    const LONG left = field(2);
    const LONG top = field(3);
    // The stored right and bottom play no part: the window keeps its size.
    placement.rcNormalPosition =
        RECT{left, top, static_cast<LONG>(static_cast<std::uint32_t>(left) + currentSize.cx),
             static_cast<LONG>(static_cast<std::uint32_t>(top) + currentSize.cy)};
    return placement;
}

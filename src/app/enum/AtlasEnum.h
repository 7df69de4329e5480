/*
 * Gathers in one place the strings by which textures are looked up, together with the lengths of
 * the three numbered animations. Most entries are complete names, but the three frame prefixes
 * only become texture names once a frame number is added, as AnimationManager::init does. The
 * values have to match the names in the atlases exactly, so renaming a texture means changing its
 * string here as well.
 */
#pragma once
// The texture names of the UI atlases and the frame counts of the animations.
#include <string>

// The constants are plain character pointers, so compare them by content, not with ==. Joining two
// of them needs a std::string on one side; a prefix plus std::to_string(i) already has one.
class AtlasEnum {
public:
    // atlases
    static constexpr const char* UI = "ui";
    static constexpr const char* ANIMATION = "animation";
    // frame prefixes
    static constexpr const char* PARSING = "parsing";
    // Frame names have no separator before the number: frame 7 is "progress-circle7".
    static constexpr const char* PROGRESS_CIRCLE = "progress-circle";
    static constexpr const char* WAITING = "waiting";
    // screen parts
    static constexpr const char* START_BG = "start-bg";
    static constexpr const char* CURRENT = "current";
    static constexpr const char* ITEM_BG = "item-bg";
    static constexpr const char* SCROLLBAR = "scrollbar";
    static constexpr const char* AVATAR = "avatar";
    static constexpr const char* DRILL = "drill";
    static constexpr const char* BACK = "back";
    static constexpr const char* INPUT_BG = "input-bg";
    static constexpr const char* ARROW_HOME_ITEM = "arrow-home-item";
    // Written with an underscore, unlike the hyphenated names around it.
    static constexpr const char* QQ_BTN = "qq_btn";
    // sync button
    static constexpr const char* SYNC_ON = "sync-on";
    static constexpr const char* SYNC_OFF = "sync-off";
    static constexpr const char* SYNC_RED = "sync-red";
    static constexpr const char* SYNC_TEXT_ON = "sync-text-on";
    static constexpr const char* SYNC_TEXT_RED = "sync-text-red";
    // The identifier has two underscores after SYNC, while the value has single hyphens.
    static constexpr const char* SYNC__RED_COLOR = "sync-red-color";
    // icons
    static constexpr const char* ICON_BOOK = "icon-book";
    static constexpr const char* ICON_CLASS = "icon-class";
    static constexpr const char* ICON_CLEAN = "icon-clean";
    static constexpr const char* ICON_PASSWORD = "icon-password";
    static constexpr const char* ICON_PRACTICE = "icon-practice";
    static constexpr const char* ICON_FEEDBACK = "icon-feedback";
    static constexpr const char* ICON_HOME = "icon-home";
    static constexpr const char* ICON_MESSAGE = "icon-message";
    static constexpr const char* ICON_UPDATE = "icon-update";
    static constexpr const char* ICON_PHONE = "icon-phone";
    static constexpr const char* ICON_PROFILE = "icon-profile";
    static constexpr const char* ICON_QQ = "icon-qq";
    static constexpr const char* ICON_RANK = "icon-rank";
    static constexpr const char* ICON_SETTING = "icon-setting";
    static constexpr const char* ICON_SCHOOL = "icon-school";
    static constexpr const char* ICON_VERSION = "icon-version";
    static constexpr const char* ICON_AVATAR = "icon-avatar";
    static constexpr const char* ICON_DOWN = "icon-down";
    // The plain name and the five numbered ones below are separate complete names; this is not a
    // frame prefix with a count.
    static constexpr const char* ICON_SCORE = "icon-score";
    static constexpr const char* ICON_SCORE_1 = "icon-score-1";
    static constexpr const char* ICON_SCORE_2 = "icon-score-2";
    static constexpr const char* ICON_SCORE_3 = "icon-score-3";
    static constexpr const char* ICON_SCORE_4 = "icon-score-4";
    static constexpr const char* ICON_SCORE_5 = "icon-score-5";
    static constexpr const char* ICON_EARPHONE = "icon-earphone";
    static constexpr const char* ICON_PAUSE = "icon-pause";
    static constexpr const char* ICON_PLAY = "icon-play";
    static constexpr const char* ICON_RECORD = "icon-record";
    // switch
    static constexpr const char* TOGGLE_BTN = "toggle-btn";
    static constexpr const char* TOGGLE_TRACK_OFF = "toggle-track-off";
    static constexpr const char* TOGGLE_TRACK_ON = "toggle-track-on";
    // unit rows
    static inline std::string TELLAVON_UNIT_EXPEND = "tellavon_unit-expend";
    static inline std::string TELLAVON_UNIT_FOLD = "tellavon_unit-fold";
    // rectangles
    static constexpr const char* RECT_GRAY_DARK = "rect-gray-dark";
    static constexpr const char* RECT_GRAY_DARK_ROUND = "rect-gray-dark-round";
    static constexpr const char* RECT_GRAY_DARK_ROUND_BORDER = "rect-gray-dark-round-border";
    static constexpr const char* RECT_GRAY_DARK_ROUND_HALF = "rect-gray-dark-round-half";
    static constexpr const char* RECT_GRAY_LIGHT = "rect-gray-light";
    static constexpr const char* RECT_GRAY_LIGHT_BORDER = "rect-gray-light-border";
    static constexpr const char* RECT_GRAY_LIGHT_ROUND_BORDER = "rect-gray-light-round-border";
    static constexpr const char* RECT_GREEN_DARK = "rect-green-dark";
    static constexpr const char* RECT_GREEN_DARK_ROUND_SMALL = "rect-green-dark-round-small";
    static constexpr const char* RECT_GREEN_LIGHT = "rect-green-light";
    static constexpr const char* RECT_WHITE = "rect-white";
    static constexpr const char* RECT_WHITE_BORDER = "rect-white-border";
    static constexpr const char* RECT_WHITE_ROUND = "rect-white-round";
    static constexpr const char* RECT_WHITE_ROUND_BORDER = "rect-white-round-border";
    static constexpr const char* RECT_BLACK = "rect-black";
    // list items
    static constexpr const char* ITEM_GRAY_DARK = "item-gray-dark";
    static constexpr const char* ITEM_GRAY_LIGHT = "item-gray-light";
    // The _LAST names are separate textures, so a list has to choose them explicitly for its last
    // row.
    static constexpr const char* ITEM_GRAY_DARK_LAST = "item-gray-dark-last";
    static constexpr const char* ITEM_GRAY_LIGHT_LAST = "item-gray-light-last";
    // buttons
    static constexpr const char* BTN_BG_BORDER_DARK = "btn-bg-border-dark";
    static constexpr const char* BTN_BG_BORDER_LIGHT = "btn-bg-border-light";
    static constexpr const char* BTN_BG_GREEN_DARK = "btn-bg-green-dark";
    static constexpr const char* BTN_BG_GREEN_LIGHT = "btn-bg-green-light";
    static constexpr const char* BTN_BG_WHITE_DARK = "btn-bg-white-dark";
    static constexpr const char* BTN_BG_WHITE_LIGHT = "btn-bg-white-light";
    // practice
    static constexpr const char* PLAY_ORIGINAL = "play-original";
    static constexpr const char* PLAY_ALL = "play-all";
    static constexpr const char* PAUSE_ALL = "pause-all";
    // school search
    static constexpr const char* SEARCH_SCHOOL = "search-school";
    // This value and the next are in camel case, unlike "search-school" above; the spelling is
    // part of the name.
    static constexpr const char* SEARCH_SCHOOL_IMG = "searchSchoolImg";
    static constexpr const char* CLEAR_SCHOOLTXT_IMG = "clearSchoolTxtImg";
    // circles
    static constexpr const char* CIRCLE_DARK = "circle-dark";
    static constexpr const char* CIRCLE_MAIN = "circle-main";
    static constexpr const char* CIRCLE_RED = "circle-red";
    static constexpr const char* CIRCLE_BLUE = "circle-blue";
    // The identifier and the value are spelled differently; lookups use the value,
    // "circle-orange-yellow".
    static constexpr const char* CIRCLE_ORABGE_YELLOW = "circle-orange-yellow";
    static constexpr const char* CIRCLE_GREEN = "circle-green";
    static constexpr const char* CIRCLE_GRAY = "circle-gray";
    static constexpr const char* CIRCLE_ORANGE = "circle-orange";

    // Frames are numbered from 0, so 12 means "parsing0" to "parsing11".
    static constexpr int PARSING_NUMBER = 12;
    // Valid frame numbers are 0 to 99. A percentage used as an index must be capped, since 100 is
    // one past the last frame.
    static constexpr int PROGRESS_CIRCLE_NUMBER = 100;
    // Covers "waiting0" to "waiting23". Raising it without adding the frames makes
    // AnimationManager::init throw.
    static constexpr int WAITING_NUMBER = 24;

    // Every texture name above, in this order (the two variables as they start).
    static constexpr int NAME_COUNT = 93;
    // Points to the first of NAME_COUNT entries; no end marker is promised, so loop by the count.
    // The entries include the two atlas names and the three bare prefixes, which are not textures
    // by themselves. A new name above needs a new entry here and a higher count.
    static const char* const* names();
};

// The command ids of menus, buttons and posted events, as named ranges. Windows take their ids
// from these ranges, so a new block goes where it overlaps none (the check below fails the
// build otherwise). One range may serve several windows where an id names the same command in
// each: a panel head's drop-down and pin, a data file's reload, the main frame's commands.
// Each row X(NAME, first, last) gives ID_NAME_FIRST and ID_NAME_LAST, in id order.
#pragma once

#define HV_ID_RANGES(X)                                                                               \
    X(TEXT_KEYS, 69, 72)                  /* the renamer's line-editing keys */                      \
    X(PANEL_TYPE_CHOICE, 5001, 5001)      /* a panel bar's type selector */                          \
    X(PLAY_CHOICE, 5002, 5002)            /* the play strip's interpolation choice */                \
    X(DEFAULT_KEY_CHOICE, 5003, 5003)     /* the default key's choice */                             \
    X(RIBBON, 5005, 5043)                 /* ribbon tools; menu id = tool + 997 */                   \
    X(PANEL_BAR_BTN, 5045, 5051)          /* split, close, zoom, bar items */                        \
    X(RENDER_PAGE_BTN, 5052, 5056)                                                                   \
    X(FOG_COLOR_BTN, 5057, 5058)                                                                     \
    X(MATERIAL_COLOR_BTN, 5059, 5061)     /* the material page's ambient, diffuse, specular */       \
    X(MATERIAL_ROW_BTN, 5062, 5111)       /* emit, diffuse, ambient, specular, edit: 10 each */      \
    X(PARTICLE_SEARCH_BTN, 5112, 5112)                                                               \
    X(TIMELINE_BTN, 5113, 5116)                                                                      \
    X(PANEL_HEAD_BTN, 5117, 5118)         /* a head's object drop-down, then its pin */              \
    X(EDITOR_BTN, 5119, 5134)             /* curve editors: link to swap RGB, 4 channel locks */     \
    X(VIEW3D_BAR_BTN, 5135, 5143)                                                                    \
    X(CURVE_TEMPLATE_BTN, 5144, 5155)     /* the colour-curve editor's twelve templates */           \
    X(EDITOR_SNAP_CHK, 5156, 5156)                                                                   \
    X(PLAY_SPIN, 5157, 5158)                                                                         \
    X(PLAY_BTN, 5162, 5167)                                                                          \
    X(ABORT_BTN, 5168, 5168)              /* the status bar's abort */                               \
    X(PLAY_REPEAT_BTN, 5169, 5169)                                                                   \
    X(DEFAULT_KEY_BTN, 5171, 5171)                                                                   \
    X(TIMELINE_TEXT, 5172, 5173)                                                                     \
    X(MATERIAL_PAGE_BTN, 5174, 5177)                                                                 \
    X(CURVE_SEND_BTN, 5178, 5187)         /* send to the colour-curve editor, + curve index */       \
    X(MATERIAL_LIST_BTN, 5188, 5190)      /* curve delete and add, material delete */                \
    X(DATA_FILE_BTN, 5191, 5201)          /* reload, export, formats, paths, fonts */                \
    X(LEGEND_BTN, 5202, 5203)             /* the legend filter's clear and font */                   \
    X(PARTICLE_PATH_BTN, 5204, 5205)                                                                 \
    X(TEXTURE_BTN, 5206, 5210)            /* add, delete, then a path per texture slot (3) */        \
    X(FORMAT_ROW_BTN, 5214, 5293)         /* the format panel's eight buttons, 10 rows each */       \
    X(DATA_PATH_BTN, 5294, 5295)          /* height-field and streamline paths */                    \
    X(OVERLAY_PATH_BTN, 5296, 5296)       /* the overlay filter's picture */                         \
    X(PANE_BTN, 5297, 5299)               /* a numeric pane's hide, close, eye */                    \
    X(MATERIAL_ADD_BTN, 5300, 5300)                                                                  \
    X(PAGE_ADD_BTN, 5301, 5302)           /* add modifier, add filter */                             \
    X(TEXT_EDITOR_BTN, 5303, 5311)                                                                   \
    X(MODIFIER_PANEL_BTN, 5312, 5312)     /* a volume coordinate modifier's text */                  \
    X(SSAO_COLOR_BTN, 5313, 5313)         /* the occlusion filter's base colour */                   \
    X(PREFERENCE_PATH_BTN, 5314, 5315)                                                               \
    X(MENU_IDLE_TICK, 6000, 6000)                                                                    \
    X(MENU_COMMON, 6001, 6041)            /* the main frame's commands (ribbon tool + 997) */        \
    X(MENU_ESCAPE, 6042, 6042)                                                                       \
    X(MENU_SPLITTER, 6043, 6043)                                                                     \
    X(MENU_DATA_READ, 6044, 6044)         /* posted when a reader finished a frame */                \
    X(MENU_PANEL, 6045, 6055)             /* change type (8), separation, swap, destroy */           \
    X(MENU_RENAME_KEY, 6056, 6057)        /* rename, insert key */                                   \
    X(MENU_SHOW_UNDO, 6058, 6058)                                                                    \
    X(MENU_TEXT, 6059, 6060)                                                                         \
    X(MENU_COMPLETION_PAGE, 6061, 6070)   /* next page, then a slot each */                          \
    X(MENU_SELECTOR_LIST, 6071, 6080)     /* next page, then an entry each */                        \
    X(MENU_RECENT, 6081, 6090)                                                                       \
    X(MENU_TIMELINE_KEY, 6092, 6096)      /* zoom, copy and paste keys */                            \
    X(MENU_PANEL_SHOW, 6097, 6098)        /* numeric panel, panel bar items */                       \
    X(MENU_VIEW3D, 6099, 6127)                                                                       \
    X(MENU_EXTRAPOLATE, 6128, 6131)                                                                  \
    X(HEADER_MENU_BTN, 6132, 6138)        /* a head's View, Select and other menu buttons */         \
    X(MENU_CONSOLE_LOG, 6139, 6140)                                                                  \
    X(MENU_ADD_MODIFIER, 6141, 6161)      /* one per modifier kind, in table order */                \
    X(MENU_ADD_FILTER, 6162, 6170)        /* one per filter kind */                                  \
    X(MENU_DESELECT, 6171, 6171)                                                                     \
    X(MENU_COLOR_CLIPBOARD, 6172, 6175)                                                              \
    X(MENU_TIMELINE_EDIT, 6176, 6183)     /* time dependence, shy, working area, offsets */          \
    X(MENU_LOG, 6184, 6184)               /* posted with a log text */

#define HV_ID_RANGE_ENUM(name, first, last) ID_##name##_FIRST = first, ID_##name##_LAST = last,
enum : int { HV_ID_RANGES(HV_ID_RANGE_ENUM) };
#undef HV_ID_RANGE_ENUM

struct IdRange_cls {
    const char* mpName;
    int mFirst;
    int mLast;
};

class IdRanges_cls {
public:
#define HV_ID_RANGE_ROW(name, first, last) IdRange_cls{#name, first, last},
    static constexpr IdRange_cls maRange[] = {HV_ID_RANGES(HV_ID_RANGE_ROW)};
#undef HV_ID_RANGE_ROW
    static constexpr int mnRange = (int)(sizeof maRange / sizeof maRange[0]);

    // The first of a pair of ranges in the table that share an id (the other in *other), or of
    // a range that runs backwards; -1 when there is none.
    static constexpr int GetOverlap(const IdRange_cls* range, int n, int* other = nullptr)
    {
        for (int i = 0; i < n; i++) {
            if (range[i].mLast < range[i].mFirst) {
                if (other) *other = i;
                return i;
            }
            for (int j = i + 1; j < n; j++) {
                if (range[i].mFirst <= range[j].mLast && range[j].mFirst <= range[i].mLast) {
                    if (other) *other = j;
                    return i;
                }
            }
        }
        return -1;
    }
    // The range holding the id; null when none does.
    static constexpr const IdRange_cls* GetPCRangeOf(int id)
    {
        for (const IdRange_cls& r : maRange)
            if (r.mFirst <= id && id <= r.mLast) return &r;
        return nullptr;
    }
};

static_assert(IdRanges_cls::GetOverlap(IdRanges_cls::maRange, IdRanges_cls::mnRange) < 0, "two id ranges in clsIdRanges.h share an id");

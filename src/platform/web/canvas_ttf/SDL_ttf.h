// The text renderer the core's text code calls, drawn by the browser's canvas with the Liberation
// faces the page loads (canvas_ttf.cpp).
#pragma once

#include "SDL.h"

typedef struct _TTF_Font TTF_Font;

#define TTF_HINTING_NORMAL 0

int TTF_Init();
void TTF_Quit();
const char* TTF_GetError();
TTF_Font* TTF_OpenFont(const char* file, int ptsize);
TTF_Font* TTF_OpenFontDPI(const char* file, int ptsize, unsigned hdpi, unsigned vdpi);
void TTF_CloseFont(TTF_Font* font);
void TTF_SetFontKerning(TTF_Font* font, int allowed);
void TTF_SetFontHinting(TTF_Font* font, int hinting);
int TTF_FontAscent(const TTF_Font* font);
int TTF_FontDescent(const TTF_Font* font);
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy,
                       int* advance);
int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h);
SDL_Surface* TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color fg);

#pragma once
// SDL's handle types, declared for headers that only pass them around: including <SDL2/SDL.h>
// costs every file that does about half a second of compiling.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;
// SDL_ttf's font handle, spelt as <SDL2/SDL_ttf.h> spells it.
typedef struct _TTF_Font TTF_Font;

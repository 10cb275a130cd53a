// Our own build of SDL2 opens audio through these helpers of emscripten, which the program then
// does not bring in by itself; listing them as what one function of ours needs brings them in.
mergeInto(LibraryManager.library, {
  tt_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tt_sdl_audio_helpers: function () {},
});

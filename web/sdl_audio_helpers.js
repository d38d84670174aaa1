// SDL's browser audio calls two helpers of the toolchain's JavaScript library that are left out unless some
// function asks for them; this one does. The first lets the sound start at the player's first click or key.
mergeInto(LibraryManager.library, {
  dsSdlAudioHelpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  dsSdlAudioHelpers: function () {},
});

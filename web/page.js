// The page's side of the game, run inside the module before the game starts:
// the command line from the page's address, the save folder kept in
// IndexedDB, the log on the console, the page's hiding and showing, sound
// unlocked by the first touch, a field for the phone's keyboard and, with
// ?driver=1, window.tumoDriver.
(function () {
  const params = new URLSearchParams(location.search);

  // ?save=NAME plays a save slot of its own; ?clock=, ?seed= and ?locale= are the command line's options.
  const slot = params.get('save') || 'save';
  const args = ['--save', '/save/' + (/^[A-Za-z0-9_-]{1,40}$/.test(slot) ? slot : 'save') + '.db'];
  // (No destructuring here: Emscripten's minifier mangles it.)
  ['clock', 'seed', 'locale'].forEach(function (name) {
    const value = params.get(name);
    if (value) args.push('--' + name, value);
  });
  Module.arguments = args;

  // The game writes "error: …" and "warning: …" lines; the console shows them as such.
  Module.print = (line) => console.log(line);
  Module.printErr = (line) => {
    if (line.startsWith('error: ')) console.error(line);
    else if (line.startsWith('warning: ')) console.warn(line);
    else console.log(line);
  };

  // A save that could not be written is told once, on the page and on the console.
  let saveProblemTold = false;
  function tellSaveProblem(what, error) {
    if (saveProblemTold) return;
    saveProblemTold = true;
    console.error('error: the save could not be ' + what + ' on this device: ' + error);
    const note = document.getElementById('save-problem');
    if (note) note.hidden = false;
  }

  // The save folder is read from IndexedDB before the game starts.
  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('tumo-save');
    FS.syncfs(true, function (error) {
      if (error) tellSaveProblem('read', error);
      removeRunDependency('tumo-save');
    });
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // Copies the save folder out to IndexedDB; a copy asked for while one runs follows it.
  let mirroring = false;
  let mirrorAgain = false;
  Module.tumoSavesMirrored = 0;
  Module.tumoMirrorSave = function () {
    if (mirroring) {
      mirrorAgain = true;
      return;
    }
    mirroring = true;
    FS.syncfs(false, function (error) {
      mirroring = false;
      if (error) tellSaveProblem('written', error);
      else Module.tumoSavesMirrored++;
      if (mirrorAgain) {
        mirrorAgain = false;
        Module.tumoMirrorSave();
      }
    });
  };

  let started = false;
  let whenStarted;
  const startedPromise = new Promise((resolve) => (whenStarted = resolve));
  Module.tumoStarted = function () {
    started = true;
    document.body.classList.add('started');
    whenStarted();
  };

  // A hidden page pauses and saves at once: the browser may not give it another frame.
  function visibilityChanged() {
    if (!started) return;
    if (document.visibilityState === 'hidden') Module._tumo_page_hidden();
    else Module._tumo_page_shown();
  }
  document.addEventListener('visibilitychange', visibilityChanged);
  window.addEventListener('pagehide', () => started && Module._tumo_page_hidden());

  // Browsers start sound suspended until the player touches the page.
  function unlockSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, unlockSound, true);

  // A phone raises its keyboard only for a field: one out of sight takes the typing while a
  // text field of the game listens, and hands over whole text (composed, for Chinese).
  let keyboardField = null;
  let textWanted = false;
  function field() {
    if (keyboardField) return keyboardField;
    keyboardField = document.createElement('input');
    keyboardField.id = 'keyboard';
    keyboardField.setAttribute('autocomplete', 'off');
    keyboardField.setAttribute('autocapitalize', 'off');
    document.body.appendChild(keyboardField);
    // The field's text reaches the game once, through its input events, not as SDL's key presses too.
    keyboardField.addEventListener('keypress', (event) => event.stopPropagation());
    const handOver = () => {
      if (keyboardField.value) Module.ccall('tumo_page_text', null, ['string'], [keyboardField.value]);
      keyboardField.value = '';
    };
    keyboardField.addEventListener('input', (event) => event.isComposing || handOver());
    keyboardField.addEventListener('compositionend', handOver);
    return keyboardField;
  }
  Module.tumoTextWanted = function (wanted) {
    textWanted = wanted;
    if (wanted) field().focus({ preventScroll: true });
    else if (keyboardField) keyboardField.blur();
  };
  window.addEventListener('touchend', () => textWanted && field().focus({ preventScroll: true }), true);

  if (params.get('driver') === '1') {
    const answer = (line) => Module.ccall('tumo_driver_line', 'string', ['string'], [String(line)]);
    window.tumoDriver = (line) => (started ? answer(line) : startedPromise.then(() => answer(line)));
  }
})();

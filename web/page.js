// The page's side of the game, run inside the module before the game starts:
// the command line from the page's address, the save folder kept in
// IndexedDB, the log on the console, the page's hiding and showing, sound
// unlocked by the first touch, a field for the phone's keyboard, the save's
// download and the file picker of its import, the notifications, the page
// loaded again when the game ends and, with ?driver=1, window.tumoDriver.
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
  let afterMirror = [];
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
        return;
      }
      const waiting = afterMirror;
      afterMirror = [];
      waiting.forEach((then) => then());
    });
  };

  // The game ended (an import waits for the next start): the page loads again once the save is copied out.
  Module.tumoEnded = function () {
    const reload = () => location.reload();
    if (mirroring) afterMirror.push(reload);
    else reload();
  };

  // An export handed to the browser as a download of its bytes.
  Module.tumoDownload = function (file, name) {
    const blob = new Blob([FS.readFile(file)], { type: 'application/octet-stream' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };

  // The phone's file picker, opened by a tap; the file chosen is written into `folder` whole.
  // (No type filter: phones grey out files of a type they do not know.)
  Module.tumoPickFile = function (folder) {
    const input = document.createElement('input');
    input.type = 'file';
    input.id = 'import-file';
    input.hidden = true;
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      file.arrayBuffer().then((bytes) => {
        const name = file.name.replace(/[\/\0]/g, '_') || 'import.tumosave';
        FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
      }, (error) => console.warn('warning: the file chosen could not be read: ' + error));
    });
    input.addEventListener('cancel', () => input.remove());
    document.body.appendChild(input);
    input.click();
  };

  // Notifications: asked for by a tap, shown while allowed, each in the place of the last;
  // a tap on one brings the page forward. A phone's browser shows them through the service
  // worker only (sw.js focuses the page).
  Module.tumoNotificationAnswer = 0;  // 1 allowed, 2 refused, 0 not answered
  Module.tumoNotificationTaps = 0;
  const notifications = typeof Notification !== 'undefined';
  Module.tumoAskNotifications = function () {
    Module.tumoNotificationAnswer = 0;
    if (!notifications) {
      Module.tumoNotificationAnswer = 2;
      return;
    }
    // Older browsers answer through the callback only, newer ones through the promise too.
    const answered = (answer) => (Module.tumoNotificationAnswer = answer === 'granted' ? 1 : 2);
    const asked = Notification.requestPermission(answered);
    if (asked && asked.then) asked.then(answered, () => answered('denied'));
  };
  Module.tumoNotify = function (title, body) {
    if (!notifications || Notification.permission !== 'granted') return false;
    const options = { body: body, tag: 'tumo-town', renotify: true, icon: 'icon-192.png' };
    try {
      const shown = new Notification(title, options);
      shown.onclick = () => {
        window.focus();
        shown.close();
        Module.tumoNotificationTaps++;
      };
    } catch (error) {
      if (!navigator.serviceWorker) return false;
      navigator.serviceWorker.ready.then((worker) => worker.showNotification(title, options));
    }
    return true;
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

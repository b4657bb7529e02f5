#pragma once

// Numbers of the texts the program shows: the translator (TTranslator::GetStringCP) and the data
// store (TStreamDati::StdTextOf) look them up in the current language. Each comment gives the
// built-in Italian text (texts_it.tsv), cut short with "..." where it is long.

// Language menu.
// "&Lingua"
inline constexpr int kTextLanguageMenu = 3;

// Main window: title, menu labels and menu bar.
// "MENU PRINCIPALE"
inline constexpr int kTextMenuTitle = 5;
// "CONFIGURA VETTURA"
inline constexpr int kTextLabelConfig = 6;
// "VISUALIZZA"
inline constexpr int kTextLabelView = 7;
// "DIAGNOSI"
inline constexpr int kTextLabelDiagnosis = 8;
// "AUTOTARATURA"
inline constexpr int kTextLabelCalibration = 9;
// "CARICA CONFIGURAZIONE"
inline constexpr int kTextLabelLoad = 11;
// "SALVA CONFIGURAZIONE"
inline constexpr int kTextLabelSave = 12;
// "RIPROGRAMMA CENTRALINA"
inline constexpr int kTextLabelReprogram = 13;
// "ESCI"
inline constexpr int kTextLabelExit = 15;
// "&File"
inline constexpr int kTextMenuFile = 17;
// "&Connessione"
inline constexpr int kTextMenuConnection = 18;
// "I&mpostazioni"
inline constexpr int kTextMenuSettings = 19;
// "&Informazioni su..."
inline constexpr int kTextMenuAbout = 20;
// "&Aiuto"
inline constexpr int kTextMenuHelp = 21;
// "&Apri configurazione..."
inline constexpr int kTextMenuOpen = 23;
// "&Salva configurazione..."
inline constexpr int kTextMenuSave = 24;
// "&Esci"
inline constexpr int kTextMenuExit = 27;
// "&Connetti"
inline constexpr int kTextMenuConnect = 28;
// "&Disconnetti"
inline constexpr int kTextMenuDisconnect = 29;
// "&Reset centralina"
inline constexpr int kTextMenuResetUnit = 31;
// "Aggiorna su &Internet"
inline constexpr int kTextMenuInternet = 582;

// Main window: status bar and warnings.
// "Config"
inline constexpr int kTextConfig = 34;
// "Versione firmware"
inline constexpr int kTextFirmwareVersion = 35;
// "Centralina connessa"
inline constexpr int kTextConnected = 36;
// "Centralina non connessa"
inline constexpr int kTextNotConnected = 37;
// "ATTENZIONE: non è stata rilevata la connessione con la centralina"
inline constexpr int kTextNotConnectedWarning = 41;
// "le modifiche apportate non avranno effetto in centralina"
inline constexpr int kTextWarningEffect = 42;
// "prima di modificare i parametri stabilire la connessione (CTRL+C)"
inline constexpr int kTextWarningConnectFirst = 43;
// "GPL"
inline constexpr int kTextLpg = 317;
// "Metano"
inline constexpr int kTextNaturalGas = 318;
// "Versione"
inline constexpr int kTextVersionWord = 48;
// "Nessun file presente in memoria!"
inline constexpr int kTextNoFiles = 78;
// "Salva file di configurazione"
inline constexpr int kTextSaveDialogTitle = 530;
// "Aggiornare via internet i files ed i programmi all'ultima versione?"
inline constexpr int kTextUpdateQuestion = 581;

// Connection.
// "Impossibile connettersi."
inline constexpr int kTextCannotConnect = 38;
// "Controllare il collegamento."
inline constexpr int kTextCheckLink = 40;
// "La centralina attualmente connessa non è compatibile."
inline constexpr int kTextIncompatible = 55;
// "Richiedere al fornitore una versione software più aggiornata."
inline constexpr int kTextAskNewerProgram = 56;
// "Possono verificarsi errori nel caricamento di alcuni dati."
inline constexpr int kTextLoadErrorsPossible = 57;
// "Salvare i dati in memoria in un file?"
inline constexpr int kTextSaveQuestion = 58;
// "Inizializzazione centralina in corso..."
inline constexpr int kTextInitialising = 75;
// "Sei sicuro di resettare tutti i dati della centralina?"
inline constexpr int kTextResetQuestion = 79;
// "Impossibile effettuare il reset della centralina."
inline constexpr int kTextResetRefused = 80;
// "Riprogrammare la centralina e caricare \nuna nuova configurazione."
inline constexpr int kTextReprogram = 619;

// Wait windows of the transfers: captions, messages and the completion word.
// "Caricamento dati dalla centralina"
inline constexpr int kTextLoadingCaption = 49;
// "Scaricamento dati in centralina"
inline constexpr int kTextWriteUnitCaption = 50;
// "Salva dati della centralina su file"
inline constexpr int kTextSaveCaption = 51;
// "Caricamento dati in corso: attendere..."
inline constexpr int kTextLoadingMessage = 52;
// "Scaricamento dati in centralina: attendere..."
inline constexpr int kTextWriteUnitMessage = 53;
// "Salvataggio dati in corso: attendere..."
inline constexpr int kTextSaveMessage = 54;
// "Completato"
inline constexpr int kTextCompleted = 59;

// The communication library's six messages, passed to it at every language change.
// "Impossibile settare correttamente la comunicazione. Possibili problemi di comunicazione"
inline constexpr int kTextLinkSetupFailed = 506;
// "La centralina è disconnessa perchè non risponde correttamente, errore"
inline constexpr int kTextNotResponding = 507;
// "Provare a riconnettersi?"
inline constexpr int kTextAskReconnect = 508;
// "Operazione fallita, centralina non connessa."
inline constexpr int kTextFailedNotConnected = 509;
// "La centralina è stata sconnessa per troppi errori di comunicazione."
inline constexpr int kTextTooManyErrors = 510;
// "La centralina è disconnessa e non è stato possibile ripristinare automaticamente la connessi..."
inline constexpr int kTextReconnectFailed = 511;

// Configuration transfer.
// "Riprovare ?"
inline constexpr int kTextRetry = 70;
// "Attenzione: il tipo di iniettori di questa configurazione non corrisponde a quello della cen..."
inline constexpr int kTextInjectorMismatch = 444;
// "Impossibile leggere i dati dal file impostato."
inline constexpr int kTextFileUnreadable = 512;
// "Impossibile leggere i dati dalla risorsa impostata."
inline constexpr int kTextResourceUnreadable = 513;
// "Impossibile eseguire il caricamento/salvataggio dei dati."
inline constexpr int kTextTransferFailed = 514;
// "Impossibile completare correttamente il caricamento/salvataggio dei dati."
inline constexpr int kTextTransferIncomplete = 515;
// "La centralina potrebbe contenere una configurazione incompleta: ripetere la scrittura della
// configurazione." (after giving up on a write that had reached the unit)
inline constexpr int kTextUnitMayBeIncomplete = 516;
// "Questa configurazione è relativa ad iniettori "
inline constexpr int kTextConfigurationFor = 569;
// "Non può essere usata con iniettori "
inline constexpr int kTextNotUsableWith = 570;

// Configuration file chooser.
// "&OK"
inline constexpr int kTextButtonOk = 88;
// "&Annulla"
inline constexpr int kTextButtonCancel = 89;
// "Salva configurazione con nome..."
inline constexpr int kTextCaptionSaveAs = 282;
// "Scegli la configurazione da caricare in centralina"
inline constexpr int kTextCaptionChooseToLoad = 283;
// "Files disponibili"
inline constexpr int kTextColumnFiles = 284;
// "Data"
inline constexpr int kTextColumnDate = 285;
// "Nome del file da salvare"
inline constexpr int kTextLabelFileToSave = 289;
// "File da caricare"
inline constexpr int kTextLabelFileToLoad = 290;
// "ATTENZIONE: problemi nell'apertura del file."
inline constexpr int kTextFileProblem = 291;
// "Il file esiste già. Vuoi sovrascriverlo?"
inline constexpr int kTextOverwrite = 292;
// "Salvare i dati in memoria in un file?"
inline constexpr int kTextSaveChanges = 293;
// "Formato del file non valido"
inline constexpr int kTextInvalidFileFormat = 300;
// "La fine del file è tagliata: sono mostrate solo le righe complete."
inline constexpr int kTextAcquisitionEndCut = 807;
// "Tipo centralina"
inline constexpr int kTextLabelEcuType = 537;
// "Invia per e-mail"
inline constexpr int kTextButtonSend = 618;

// Live display: caption, readings, units, the Acquisitions menu and its file dialogs.
// "Visualizzazione parametri vettura"
inline constexpr int kTextLiveCaption = 247;
// "&Esci"
inline constexpr int kTextLiveExit = 252;
// "Lambda"
inline constexpr int kTextLiveLambda = 217;
// "Lambda 2"
inline constexpr int kTextLiveLambda2 = 248;
// "MAP"
inline constexpr int kTextLiveMap = 218;
// "Press.gas"
inline constexpr int kTextLivePressure = 222;
// "Tinj.gas"
inline constexpr int kTextLiveGasTime = 221;
// "Tinj.benz"
inline constexpr int kTextLivePetrolTime = 224;
// "T.rid."
inline constexpr int kTextLiveReducerTemp = 584;
// "T.gas"
inline constexpr int kTextLiveGasTemp = 585;
// "V"
inline constexpr int kTextUnitVolt = 122;
// "°C"
inline constexpr int kTextUnitCelsius = 123;
// "bar"
inline constexpr int kTextUnitBar = 125;
// "ms"
inline constexpr int kTextUnitMs = 127;
// "Dimensionamento ugelli"
inline constexpr int kTextNozzleSizing = 576;
// "troppo grandi"
inline constexpr int kTextNozzlesTooBig = 591;
// "corretti"
inline constexpr int kTextNozzlesRight = 592;
// "troppo piccoli"
inline constexpr int kTextNozzlesTooSmall = 593;
// "&Acquisizioni"
inline constexpr int kTextMenuAcquisitions = 111;
// "&Inizia salvataggio"
inline constexpr int kTextMenuStartRecording = 113;
// "&Termina salvataggio"
inline constexpr int kTextMenuStopRecording = 114;
// "&Visualizza grafico"
inline constexpr int kTextMenuViewChart = 115;
// "Salva acquisizione con nome..."
inline constexpr int kTextSaveAcquisitionTitle = 233;
// "Acquisizioni in tempo reale"
inline constexpr int kTextAcquisitionFileType = 234;
// "Apri file dati in tempo reale"
inline constexpr int kTextOpenAcquisitionTitle = 235;
// "Il file esistente non può essere sovrascritto."
inline constexpr int kTextCannotReplaceFile = 237;
// "Assegnare un nome differente al nuovo file."
inline constexpr int kTextChooseOtherName = 238;
// Recording failures, each followed by the file and the system's reason.
// "La registrazione non può iniziare: il suo file temporaneo non può essere creato."
inline constexpr int kTextRecordingCannotStart = 800;
// "Errore di scrittura: la registrazione si ferma. Le righe registrate fino ad ora possono
// essere salvate."
inline constexpr int kTextRecordingWriteFailed = 801;
// "La registrazione non può essere salvata in questo file:"
inline constexpr int kTextRecordingCannotSaveHere = 802;
// "Scegliere un altro nome o un'altra cartella." (after 802: the save dialog runs again)
inline constexpr int kTextChooseOtherNameOrFolder = 803;
// "Il file della registrazione non esiste più:" (then its path)
inline constexpr int kTextRecordingFileGone = 804;
// "È il file temporaneo di una registrazione." (the reason after 802: the name is refused)
inline constexpr int kTextRecordingTemporaryFile = 808;
// A recording an earlier run left behind, offered at start-up:
// "Una registrazione dei valori in tempo reale non è stata salvata:" (then its start)
inline constexpr int kTextRecordingLeftBehind = 805;
// "Sì: salvarla con nome. No: cancellarla. Annulla: chiederlo di nuovo al prossimo avvio."
inline constexpr int kTextRecordingLeftBehindChoice = 806;

// Acquisition chart, its menu, traces and traces dialog.
// "&Stampa"
inline constexpr int kTextPrint = 25;
// "Grafico"
inline constexpr int kTextChartCaption = 295;
// "Aggiungi/rimuovi tracce"
inline constexpr int kTextTracesCaption = 296;
// "&Grafico"
inline constexpr int kTextMenuChart = 297;
// "&Gestione tracce"
inline constexpr int kTextMenuTraces = 298;
// "&Annulla zoom"
inline constexpr int kTextMenuUndoZoom = 299;
// "Giri"
inline constexpr int kTextTraceRpm = 301;
// "Lambda"
inline constexpr int kTextTraceLambda = 302;
// "T inj. gas"
inline constexpr int kTextTraceGasTime = 303;
// "T inj. benz."
inline constexpr int kTextTracePetrolTime = 304;
// "Pressione"
inline constexpr int kTextTracePressure = 306;
// "T.riduttore"
inline constexpr int kTextTraceReducerTemp = 307;
// "T.gas"
inline constexpr int kTextTraceGasTemp = 309;
// "Lambda 2"
inline constexpr int kTextTraceLambda2 = 310;
// "T inj.gas 2"
inline constexpr int kTextTraceGasTime2 = 311;
// "T inj.benz.2"
inline constexpr int kTextTracePetrolTime2 = 312;
// "Grafico dati in tempo reale"
inline constexpr int kTextChartTitle = 313;
// "Tempo (s)"
inline constexpr int kTextChartTimeAxis = 314;
// "Esporta come PNG..."
inline constexpr int kTextMenuExportPng = 740;
// "Esporta come PDF..."
inline constexpr int kTextMenuExportPdf = 741;
// "Impossibile salvare il file:"
inline constexpr int kTextCannotSaveFile = 742;

// Vehicle configuration window: tab captions, live bar units, fuel and pressure sensor.
// "Cambio"
inline constexpr int kTextTabChangeOver = 95;
// "Lambda"
inline constexpr int kTextTabLambda = 96;
// "Sensori" (the window's own default reads "Livello gas")
inline constexpr int kTextTabLevelSensor = 98;
// "Emissioni"
inline constexpr int kTextTabEmissions = 100;
// "Mappa"
inline constexpr int kTextTabKMap = 101;
// "Correzioni"
inline constexpr int kTextTabCorrections = 102;
// "Gas/benzina"
inline constexpr int kTextTabPetrol = 627;
// "Modifica carb."
inline constexpr int kTextTabCarburation = 105;
// "rpm"
inline constexpr int kTextUnitRpm = 126;
// "n.d."
inline constexpr int kTextNotAvailable = 128;
// "BENZINA"
inline constexpr int kTextOnPetrol = 230;
// "GAS"
inline constexpr int kTextOnGas = 231;
// "Sensore DIR013"
inline constexpr int kTextSensorLowRange = 556;
// "Sensore DUR025"
inline constexpr int kTextSensorMidRange = 557;
// "Sensore DOV030"
inline constexpr int kTextSensorHighRange = 648;
// "Errore sensore"
inline constexpr int kTextSensorError = 558;
// "Configurazione veicolo"
inline constexpr int kTextConfigCaption = 94;
// "&Configurazione"
inline constexpr int kTextMenuConfiguration = 110;
// "&Esci"
inline constexpr int kTextMenuConfigExit = 116;
// "&Copia"
inline constexpr int kTextMenuCopy = 117;
// "&Incolla"
inline constexpr int kTextMenuPaste = 118;
// "s"
inline constexpr int kTextUnitSecond = 124;
// "Giri"
inline constexpr int kTextBarRpm = 220;
// "T.gas"
inline constexpr int kTextBarGasTemp = 226;
// "T.ridutt."
inline constexpr int kTextBarReducerTemp = 228;
// "CUTOFF"
inline constexpr int kTextBarCutoff = 229;
// "Press.gas"
inline constexpr int kTextBarGasPressure = 319;
// "MAP"
inline constexpr int kTextBarMapPressure = 553;
// "Livello"
inline constexpr int kTextBarLevel = 572;
// "Azzera centralina e ritorna ai parametri di base"
inline constexpr int kTextResetToBase = 156;
// "Attenzione ! Modificare i parametri in giallo solo con sottochiave disinserito."
inline constexpr int kTextIgnitionOffNote = 445;
// "Procedendo si terminerà la commutazione da PC. Continuare? "
inline constexpr int kTextEndPcSwitchQuestion = 320;

// Vehicle configuration, tabs "Cambio GAS" and "Lambda": labels, list items, questions.
// "Tipo di segnale giri"
inline constexpr int kTextRpmSignal = 130;
// "Standard", "Debole"
inline constexpr int kTextRpmSignalStandard = 131;
inline constexpr int kTextRpmSignalWeak = 132;
// "Numero cilindri"
inline constexpr int kTextCylinders = 133;
// "3 cilindri" ... "8 cilindri": 134 ... 138
inline constexpr int kTextFirstCylinderItem = 134;
// "Tipo carburante"
inline constexpr int kTextFuelType = 140;
// "Iniettori"
inline constexpr int kTextInjectors = 141;
// "Tipo di accensione"
inline constexpr int kTextIgnition = 142;
// "Monobobina", "Bibobina", "Contagiri"
inline constexpr int kTextIgnitionSingleCoil = 143;
inline constexpr int kTextIgnitionTwinCoil = 144;
inline constexpr int kTextIgnitionRevCounter = 145;
// "Tipo di cambio"
inline constexpr int kTextChangeOverMode = 146;
// "In accelerazione", "In decelerazione", "Partenza a gas"
inline constexpr int kTextChangeOverAccelerating = 147;
inline constexpr int kTextChangeOverDecelerating = 148;
inline constexpr int kTextChangeOverStartOnGas = 149;
// "Soglia giri per il cambio"
inline constexpr int kTextChangeOverRpm = 150;
// "Ritardo passaggio benzina-gas"
inline constexpr int kTextChangeOverDelay = 151;
// "Tempo di sovrapposizione"
inline constexpr int kTextOverlapTime = 152;
// "Temperatura riduttore per il cambio"
inline constexpr int kTextChangeOverTemperature = 155;
// "0 - 1 Volt" ... "0.8 - 1.6 Volt": 159 ... 162
inline constexpr int kTextFirstLambdaType = 159;
// "Attenzione !!! Il proseguimento di tale operazione cancellerà..."
inline constexpr int kTextFuelChangeQuestion = 441;
// "Attenzione !!! Il proseguimento di tale operazione modificherà..."
inline constexpr int kTextInjectionChangeQuestion = 442;
// "Attenzione !!! Il tipo di iniettore impostato è diverso dal tipo attualmente collegato..."
inline constexpr int kTextInjectorHardwareQuestion = 443;
// "Tempo di cicchetto"
inline constexpr int kTextPrimingTime = 548;
// "... aggiornare il firmware ... alla 4.06.", "... alla 10.00."
inline constexpr int kTextInjectorNeedsFirmware406 = 574;
inline constexpr int kTextInjectorNeedsFirmware10 = 575;
// "Riduttore"
inline constexpr int kTextReducer = 571;
// "Correttore seconda bancata"
inline constexpr int kTextSecondBankCorrection = 580;
// "sequenziale", "full group"
inline constexpr int kTextSequential = 589;
inline constexpr int kTextFullGroup = 590;
// "Note"
inline constexpr int kTextNotes = 626;
// "Tipo di sonda Lambda anteriore"
inline constexpr int kTextLambdaType = 633;
// "Numero bancate"
inline constexpr int kTextBankCount = 634;
// "Sonda Lambda 1 (filo viola)", "Sonda Lambda 2 (filo viola/nero)"
inline constexpr int kTextProbe1 = 635;
inline constexpr int kTextProbe2 = 636;
// "Non connessa", "Anteriore", "Posteriore": 637 ... 639
inline constexpr int kTextFirstProbeKind = 637;

// Tab "Modifica carb.": the carburation zones, the lean-out and the extra injections.
// "Modifica manuale carburazione (50%)"
inline constexpr int kTextCarburationTitle = 492;
// "Minimo", "Fuori minimo": zone columns 0 and 1
inline constexpr int kTextFirstZoneColumn = 493;
// "Carico molto basso", "Basso carico", "Medio carico", "Massima potenza": zone rows 0 ... 3
inline constexpr int kTextFirstZoneRow = 495;
// "Smagrimento su extrainiettate"
inline constexpr int kTextExtraInjectionLeaning = 555;
// "Arricchimento in accelerazione"
inline constexpr int kTextAccelerationEnrichment = 594;
// "Sensibilità extrainiettate"
inline constexpr int kTextExtraInjectionSensitivity = 595;

// Control-unit models, in the chooser's list and the file filter.
// "3-4 cilindri"
inline constexpr int kTextModelFourCylinders = 429;
// "5-6-8 cilindri"
inline constexpr int kTextModelEightCylinders = 430;
// "3-4 cilindri T"
inline constexpr int kTextModelFourCylindersT = 533;
// "5-6-8 cilindri T"
inline constexpr int kTextModelEightCylindersT = 534;

// The communication library's messages in the order of its SetMessageText index (0 ... 5).

// The communication library's messages in the order of its SetMessageText index (0 ... 5).
inline constexpr int kTextLinkMessages[] = {kTextLinkSetupFailed, kTextNotResponding,
                                            kTextAskReconnect,    kTextFailedNotConnected,
                                            kTextTooManyErrors,   kTextReconnectFailed};

// Diagnosis window: caption, controls, list columns, the fault names in fault order.
// "Diagnosi centralina"
inline constexpr int kTextDiagnosisCaption = 250;
// "Azzera e&rrori"
inline constexpr int kTextDiagnosisClearFaults = 253;
// "Azzera &tempi"
inline constexpr int kTextDiagnosisClearTimes = 254;
// "Tempi di funzionamento"
inline constexpr int kTextDiagnosisTimes = 255;
// "Tempo a GAS"
inline constexpr int kTextDiagnosisGasTime = 256;
// "Tempo a Benzina"
inline constexpr int kTextDiagnosisPetrolTime = 257;
// "ERRORE"
inline constexpr int kTextDiagnosisFaultState = 259;
// "Diagnosi"
inline constexpr int kTextDiagnosisColumnFault = 265;
// "Stato"
inline constexpr int kTextDiagnosisColumnState = 266;
// "Iniettori gas" ... "Presenza commutatore": faults 0 ... 8
inline constexpr int kTextDiagnosisFirstFault = 268;
// "Abilita diagnosi"
inline constexpr int kTextDiagnosisEnable = 280;

// Main window: the calibration command without a link.
// "Centralina non connessa: impossibile eseguire la taratura!"
inline constexpr int kTextCalibrationNotConnected = 77;

// Automatic calibration window: caption, readings, prompts of the steps, the unit's error flags.
// "Taratura automatica"
inline constexpr int kTextCalibrationCaption = 451;
// "Carburante"
inline constexpr int kTextCalibrationFuel = 447;
// "T. inj. gas"
inline constexpr int kTextCalibrationGasTime = 448;
// "T. inj. benz"
inline constexpr int kTextCalibrationPetrolTime = 449;
// "Gas"
inline constexpr int kTextFuelGas = 366;
// "Benzina" (the window shows its first four characters)
inline constexpr int kTextFuelPetrol = 367;
// "Premere INVIO per iniziare la TARATURA"
inline constexpr int kTextCalibrationPressEnter = 452;
// "NB: La centralina si comporta come se avessimo connesso ora la batteria."
inline constexpr int kTextCalibrationNote = 474;
// "Impossibile avviare la taratura. Riprovare."
inline constexpr int kTextCalibrationStartRefused = 453;
// "Errore di comunicazione."
inline constexpr int kTextCalibrationLinkError = 454;
// "Attesa per verifica parametri..."
inline constexpr int kTextCalibrationChecking = 455;
// "Portarsi a" (the calibration speed range follows)
inline constexpr int kTextCalibrationGoTo = 456;
// "giri in folle..."
inline constexpr int kTextCalibrationRpmInNeutral = 457;
// "Portarsi al minimo a folle ed attendere..."
inline constexpr int kTextCalibrationAtIdle = 579;
// "Taratura in corso... \nNon accelerare o decelerare..."
inline constexpr int kTextCalibrationRunning = 458;
// "Verifica... \nNon accelerare o decelerare..."
inline constexpr int kTextCalibrationVerifying = 459;
// "Taratura completata. \nTrasferimento dati in corso..."
inline constexpr int kTextCalibrationTransferring = 460;
// "Taratura terminata correttamente."
inline constexpr int kTextCalibrationDone = 461;
// "La taratura è terminata, ma la configurazione della centralina non è stata riletta. ..."
inline constexpr int kTextCalibrationNotReadBack = 781;
// "Impossibile procedere." (before every error text)
inline constexpr int kTextCalibrationCannotProceed = 462;
// "Sotto chiave mancante."
inline constexpr int kTextCalibrationNoKey = 463;
// "Segnale giri mancante."
inline constexpr int kTextCalibrationNoRpm = 464;
// "Temperatura gas troppo bassa."
inline constexpr int kTextCalibrationGasCold = 465;
// "Temperatura riduttore troppo bassa."
inline constexpr int kTextCalibrationReducerCold = 466;
// "Azzerare la centralina e riprovare."
inline constexpr int kTextCalibrationNotConfigured = 467;
// "Centralina settata come monofuel."
inline constexpr int kTextCalibrationMonofuel = 549;
// "Controllare il sensore map e riprovare."
inline constexpr int kTextCalibrationMapSensor = 550;
// Reprogramming: the programming dialog, the wait window and the messages of the sequence.
// "Errore nell'identificazione della centralina connessa."
inline constexpr int kTextIdentifyFailed = 39;
// "Impossibile effettuare la programmazione."
inline constexpr int kTextProgrammingImpossible = 65;
// "Programmazione in corso. Attendere..."
inline constexpr int kTextProgrammingLabel = 66;
// "Aggiornamento software centralina"
inline constexpr int kTextProgrammingCaption = 67;
// "Il tentativo di programmazione precedente è fallito."
inline constexpr int kTextAttemptFailed = 68;
// "Togliere i 12V batteria e riprovare entro 10 secondi."
inline constexpr int kTextPowerCycle = 69;
// "Tentativo"
inline constexpr int kTextAttempt = 71;
// "ATTENZIONE: tensione di batteria insufficiente: Riprovare?"
inline constexpr int kTextLowSupply = 76;
// "Scrittura dati di configurazione in corso..."
inline constexpr int kTextWritingConfiguration = 401;
// "Impossibile scaricare i dati di configurazione \nprecedentemente memorizzati. Riprovare?"
inline constexpr int kTextConfigurationNotRestored = 402;
// "La configurazione in memoria non era quella di questa centralina: ..."
inline constexpr int kTextConfigurationReadFromUnit = 780;
// "&Cambia file"
inline constexpr int kTextChangeFile = 423;
// "&Programma"
inline constexpr int kTextProgramButton = 424;
// "Files programmazione 3-4 cilindri"
inline constexpr int kTextFirmwareFourCylinders = 425;
// "Files programmazione 5-6-8 cilindri"
inline constexpr int kTextFirmwareEightCylinders = 426;
// "Seleziona file di programmazione"
inline constexpr int kTextFirmwareDialogTitle = 428;
// "Files programmazione 3-4 cilindri T"
inline constexpr int kTextFirmwareFourCylindersT = 535;
// "Files programmazione 5-6-8 cilindri T"
inline constexpr int kTextFirmwareEightCylindersT = 536;

// Map reference dialogs.
// "Centri celle per le emissioni"
inline constexpr int kTextEmissionReferencesCaption = 85;
// "Colonne dei GIRI (rpm)"
inline constexpr int kTextSpeedColumnsGroup = 87;
// "Centri celle mappa dei coefficienti k"
inline constexpr int kTextKMapReferencesCaption = 90;
// "Righe dei tempi (ms)"
inline constexpr int kTextTimeRowsGroup = 92;
// "Righe del MAP (bar)"
inline constexpr int kTextPressureRowsGroup = 597;
// Axis references that do not rise.
// "Attenzione: i riferimenti GIRI non sono corretti!"
inline constexpr int kTextSpeedReferencesOutOfOrder = 86;
// "Attenzione: i riferimenti tempi iniezione non sono corretti!"
inline constexpr int kTextTimeReferencesOutOfOrder = 91;
// "Attenzione: i riferimenti MAP non sono corretti!"
inline constexpr int kTextPressureReferencesOutOfOrder = 596;

// Vehicle configuration, tab "Livello GAS": pressure sensor, change-over switch, level sensor,
// return to petrol and the solenoid valves.
// "Tipo di sensore MAP"
inline constexpr int kTextMapSensorType = 573;
// "Tipo di commutatore"
inline constexpr int kTextSwitchType = 613;
// "Con indicatore", then 615 "Solo pulsante"
inline constexpr int kTextFirstSwitchType = 614;
// "Tipo di sensore livello GAS"
inline constexpr int kTextLevelSensorType = 183;
// "Solo riserva"
inline constexpr int kTextLevelReserveOnly = 612;
// "Non standard"
inline constexpr int kTextLevelNonStandard = 185;
// "Non standard invertito"
inline constexpr int kTextLevelNonStandardInverted = 186;
// "Riferimenti di livello non standard"
inline constexpr int kTextLevelReferences = 189;
// "Riserva", then 191 "1/4", 192 "2/4", 193 "3/4"
inline constexpr int kTextFirstLevelReference = 190;
// "&Accetta"
inline constexpr int kTextAcceptButton = 120;
// "Per confermare premere"
inline constexpr int kTextPressToConfirm = 195;
// "&Elettrovalvole gas aperte con anticipo"
inline constexpr int kTextEarlySolenoidValves = 616;
// "Elettrovalvola &posteriore con filo dedicato"
inline constexpr int kTextRearValveWire = 649;
// "&Ritorno a benzina con basso livello gas"
inline constexpr int kTextReturnToPetrol = 187;
// "Tempo di bassa pressione per il ritorno"
inline constexpr int kTextReturnToPetrolTime = 188;
// "Attenzione: i riferimenti LIVELLO non sono corretti!"
inline constexpr int kTextLevelReferencesOutOfOrder = 236;
// "Attenzione!!! Con questa strategia abilitata \nnon interrompere la pompa benzina!!!"
inline constexpr int kTextEarlyValvesWarning = 617;

// Vehicle configuration, tab "Gas/benzina": petrol strategies and the advanced sequence.
// "Funzionamento al minimo"
inline constexpr int kTextIdleOperation = 621;
// "Funzionamento ad alti giri"
inline constexpr int kTextHighSpeedOperation = 622;
// "Giri per identificazione del minimo"
inline constexpr int kTextIdleDetectionRpm = 623;
// "Giri per funzionamento benzina"
inline constexpr int kTextPetrolRpm = 624;
// "Tempo di iniezione per funz. benzina"
inline constexpr int kTextPetrolInjectionTime = 625;
// "Gas", then 629 "Rientro a benzina", 630 "Benzina"
inline constexpr int kTextFirstStrategy = 628;
// "Incompatibile con stategie benzina nel funzionamento a gas"
inline constexpr int kTextSequenceNote = 631;
// "Anticipa la sequenza di iniezione"
inline constexpr int kTextAdvanceSequence = 640;
// "ATTENZIONE: non è possibile anticipare correttamente la sequenza, ..."
inline constexpr int kTextSequenceRotationFailed = 641;
// "ATTENZIONE: per poter anticipare la sequenza di iniezione occorre connettere la centralina!"
inline constexpr int kTextSequenceNeedsLink = 642;
// "ATTENZIONE: per poter anticipare la sequenza di iniezione occorre \nportarsi a benzina con
// il motore al minimo!"
inline constexpr int kTextSequenceNeedsPetrolIdle = 643;
// "ATTENZIONE: non è stata rilevata una sequenza di iniezione valida! ... Codice di errore:"
inline constexpr int kTextSequenceLearnFailed = 644;
// "Anticipo sequenza di iniezione eseguito con successo. \nSpegnere e riavviare la vettura!"
inline constexpr int kTextSequenceAdvanced = 645;
// "Ripristino sequenza di iniezione standard eseguito con successo."
inline constexpr int kTextSequenceRestored = 646;
// The cell dialog of the map grids.
// "Modifica valore"
inline constexpr int kTextCellDialogCaption = 242;
// "Modalità"
inline constexpr int kTextCellDialogModes = 243;
// "A&ssoluta"
inline constexpr int kTextCellModeAbsolute = 244;
// "&Percentuale"
inline constexpr int kTextCellModePercentage = 245;
// "&Lineare"
inline constexpr int kTextCellModeLinear = 246;

// Map grids: copy and paste, undo.
// "Le aree di copia ed incolla hanno dimensioni diverse."
inline constexpr int kTextPasteSizeDiffers = 239;
// "Continuare?"
inline constexpr int kTextPasteContinue = 240;
// "Il testo negli appunti non è una tabella di numeri (riga %1, colonna %2). ..."
inline constexpr int kTextPasteNotATable = 760;
// "Le celle seguenti non sono state ripristinate: la centralina ha rifiutato la scrittura."
inline constexpr int kTextCellsNotRestored = 761;
// "Le celle seguenti sono state cambiate in altro modo e sono rimaste come sono."
inline constexpr int kTextCellsChangedSinceEdit = 790;

// Tab "Coeff": the change-over commanded from the PC and the map references.
// "Commutazione da &PC"
inline constexpr int kTextPcSwitchStart = 321;
// "&Fine commutazione da PC"
inline constexpr int kTextPcSwitchEnd = 322;
// "&Commutatore"
inline constexpr int kTextPcSwitchFuel = 324;
// "&Mod. riferimenti mappa"
inline constexpr int kTextKMapReferencesButton = 325;

// Tab "Emissioni".
// "Livello alto di emulazione"
inline constexpr int kTextEmulationHigh = 180;
// "Livello basso di emulazione"
inline constexpr int kTextEmulationLow = 181;
// "Anteriore"
inline constexpr int kTextFrontProbeLevels = 638;
// "Posteriore"
inline constexpr int kTextRearProbeLevels = 639;
// "Ritardo per attivazione emulazione"
inline constexpr int kTextEmulationDelay = 381;
// "Nota: l'emulazione è disattivata con ritardo per attivazione emulazione uguale a zero"
inline constexpr int kTextEmulationNote = 499;
// "Giri (rpm)", after "MAP(bar)/" in the emission grid's corner
inline constexpr int kTextEmissionGridCorner = 377;

// Tab "Correzioni".
// "Correzioni temperatura riduttore (°C)"
inline constexpr int kTextReducerTemperatureCorrections = 332;
// "Correzioni temperatura gas (°C)"
inline constexpr int kTextGasTemperatureCorrections = 333;
// "Oltre": the breakpoint row's last cell
inline constexpr int kTextBeyondLastBreakpoint = 334;

// Comparison of configurations.
// "&Confronta configurazioni..."
inline constexpr int kTextCompareMenu = 762;
// "Confronto configurazioni"
inline constexpr int kTextCompareCaption = 763;
// "&Mostra tutte le righe"
inline constexpr int kTextCompareAllRows = 764;
// "Voce"
inline constexpr int kTextCompareSetting = 765;
// "Chiave nel file"
inline constexpr int kTextCompareFileKey = 766;
// "Valore protetto: diverso"
inline constexpr int kTextProtectedDiffers = 767;
// "Valore protetto: uguale"
inline constexpr int kTextProtectedEqual = 768;
// "Mappa: %1 celle diverse"
inline constexpr int kTextMapCellsDiffer = 769;
// "Mappa: uguale"
inline constexpr int kTextMapEqual = 770;
// "Centralina collegata"
inline constexpr int kTextConnectedUnit = 771;
// "Confrontare il file con la centralina collegata?\nNo: scegliere un secondo file."
inline constexpr int kTextCompareWithUnit = 772;
// "Primo file da confrontare"
inline constexpr int kTextCompareFirstFile = 773;
// "Secondo file da confrontare"
inline constexpr int kTextCompareSecondFile = 774;
// "Nessuna differenza"
inline constexpr int kTextNoDifferences = 775;
// "Con&fronta..."
inline constexpr int kTextCompareButton = 776;
// "&Chiudi"
inline constexpr int kTextCompareClose = 777;
// Workshop records: restore points and the journal of changes.
// "Il punto di ripristino della centralina non può essere scritto:"
inline constexpr int kTextRestorePointNotWritten = 810;
// "La configurazione in memoria non è quella della centralina collegata: nessun punto di
// ripristino."
inline constexpr int kTextRestorePointNotPossible = 811;
// "Continuare senza punto di ripristino?"
inline constexpr int kTextGoOnWithoutRestorePoint = 812;
// "accettato"
inline constexpr int kTextWriteAccepted = 813;
// "rifiutato"
inline constexpr int kTextWriteRefused = 814;
// "non confermato: collegamento perso"
inline constexpr int kTextWriteNotConfirmed = 815;
// "Configurazione intera"
inline constexpr int kTextWholeConfiguration = 816;
// "collegamento"
inline constexpr int kTextTriggerConnect = 817;
// "caricamento file"
inline constexpr int kTextTriggerFileLoad = 818;
// "configurazione base"
inline constexpr int kTextTriggerBaseReload = 819;
// "reset ai parametri base"
inline constexpr int kTextTriggerReset = 820;
// "riprogrammazione"
inline constexpr int kTextTriggerReprogramming = 821;
// "autocalibrazione"
inline constexpr int kTextTriggerCalibration = 822;
// "ripristino"
inline constexpr int kTextTriggerRestoreWrite = 823;
// "&Punti di ripristino..."
inline constexpr int kTextRestorePointsMenu = 824;
// "&Rapporto di installazione..."
inline constexpr int kTextInstallationReportMenu = 825;
// "La centralina non ha numero di serie: nessun punto di ripristino."
inline constexpr int kTextUnitWithoutSerial = 826;
// "Configurazione: gruppo del carburante"
inline constexpr int kTextFuelGroup = 827;
// "Configurazione: mappa k"
inline constexpr int kTextKMapGroup = 828;
// "Configurazione %1" (a file dialog's filter: %1 the model's name)
inline constexpr int kTextConfigurationFilter = 829;
// "it": the language's code, for Qt's own texts (standard buttons, file dialogs)
inline constexpr int kTextLanguageCode = 830;
// "Inj." (the injection mode's label on the fuel page)
inline constexpr int kTextInjectionShort = 831;
// "rpm x 100" (the scale of the live display's rpm dial)
inline constexpr int kTextRpmDialScale = 832;
// "Valori non aggiornati" (the live display while its values stand)
inline constexpr int kTextLiveNotCurrent = 833;
// "Riavvio della centralina in corso..." (the reprogramming's wait while the unit restarts)
inline constexpr int kTextUnitRestarting = 834;
// "Aggiornamento software completato: la centralina è pronta."
inline constexpr int kTextReprogrammingDone = 835;
// "La configurazione del file è stata scritta nella centralina."
inline constexpr int kTextFileWrittenToUnit = 836;

// The file chooser's notice while it lists the files: "Configurazioni veicolo",
// "Scansione file in corso..."
inline constexpr int kTextScanCaption = 837;
inline constexpr int kTextScanMessage = 838;
// The serial number box after a load: "Serial number", "Inserire il SERIAL NUMBER per la
// centralina\n(massimo 20 caratteri)"
inline constexpr int kTextSerialCaption = 839;
inline constexpr int kTextSerialPrompt = 894;
// "File:" (the programming dialog's file row)
inline constexpr int kTextFileRow = 895;
// "(Default = %1)" (the calibration's default k after its result)
inline constexpr int kTextDefaultK = 896;
// "La configurazione del file è stata caricata (nessuna centralina collegata)."
inline constexpr int kTextFileLoadedWithoutUnit = 897;

// The installation report: titles, row labels and what it says when something is missing.
// "Rapporto di installazione"
inline constexpr int kTextReportTitle = 840;
// "Veicolo"
inline constexpr int kTextReportVehicle = 841;
// "Centralina"
inline constexpr int kTextReportUnit = 842;
// "Impostazioni principali"
inline constexpr int kTextReportSettings = 843;
// "Mappa dei coefficienti k"
inline constexpr int kTextReportKMap = 844;
// "Ultima autocalibrazione"
inline constexpr int kTextReportCalibration = 845;
// "Errori presenti"
inline constexpr int kTextReportFaults = 846;
// "Modifiche dalla connessione"
inline constexpr int kTextReportJournal = 847;
// "Configurazione"
inline constexpr int kTextReportConfiguration = 848;
// "Descrizione"
inline constexpr int kTextReportDescription = 849;
// "Classe Euro"
inline constexpr int kTextReportEuro = 850;
// "Motore"
inline constexpr int kTextReportEngine = 851;
// "Cilindrata (cm3)"
inline constexpr int kTextReportDisplacement = 852;
// "Valvole"
inline constexpr int kTextReportValves = 853;
// "Potenza (kW)"
inline constexpr int kTextReportPower = 854;
// "Anno"
inline constexpr int kTextReportYear = 855;
// "Cambio"
inline constexpr int kTextReportGearbox = 856;
// "Modello"
inline constexpr int kTextReportModel = 857;
// "Numero di serie"
inline constexpr int kTextReportSerial = 858;
// "Sonde lambda"
inline constexpr int kTextReportProbes = 859;
// "Sensore di pressione"
inline constexpr int kTextReportPressureSensor = 860;
// "Esito"
inline constexpr int kTextReportResult = 861;
// "k di default"
inline constexpr int kTextReportDefaultK = 862;
// "Nessuno"
inline constexpr int kTextReportNone = 863;
// "Non eseguita in questa sessione"
inline constexpr int kTextReportNotRun = 864;
// "Terminata, mappa non riletta"
inline constexpr int kTextReportNotReadBack = 865;
// "Completata"
inline constexpr int kTextReportCompleted = 866;
// "Pagina %1 di %2"
inline constexpr int kTextReportPage = 867;
// "Stampato il"
inline constexpr int kTextReportPrinted = 868;
// "... e altre %1 righe"
inline constexpr int kTextReportMoreLines = 869;
// Restore points window.
// "Punti di ripristino"
inline constexpr int kTextRestorePointsCaption = 870;
// "C&entraline"
inline constexpr int kTextRestoreUnitsLabel = 871;
// "&Punti"
inline constexpr int kTextRestorePointsLabel = 872;
// "Numero di serie"
inline constexpr int kTextRestoreColumnSerial = 873;
// "Modello"
inline constexpr int kTextRestoreColumnModel = 874;
// "Ultimo collegamento"
inline constexpr int kTextRestoreColumnLastSeen = 875;
// "Punti"
inline constexpr int kTextRestoreColumnPoints = 876;
// "Data"
inline constexpr int kTextRestoreColumnDate = 877;
// "Ora"
inline constexpr int kTextRestoreColumnTime = 878;
// "Occasione"
inline constexpr int kTextRestoreColumnTrigger = 879;
// "Titolo"
inline constexpr int kTextRestoreColumnTitle = 880;
// "Confronta con la &centralina"
inline constexpr int kTextRestoreCompareUnit = 881;
// "Confronta con un &altro punto"
inline constexpr int kTextRestoreComparePoint = 882;
// "&Salva come file..."
inline constexpr int kTextRestoreSaveFile = 883;
// "Sc&rivi nella centralina"
inline constexpr int kTextRestoreWriteUnit = 884;
// "&Modifiche dal collegamento"
inline constexpr int kTextRestoreJournalLabel = 885;
// "Annulla &tutto dal collegamento"
inline constexpr int kTextRestoreUndoSinceConnect = 886;
// "C&hiudi"
inline constexpr int kTextRestoreClose = 887;
// "Il punto di ripristino è della centralina %1, quella collegata è la %2.\nScriverlo comunque
// nella centralina collegata?"
inline constexpr int kTextRestoreOtherSerial = 888;
// "Scrivere nella centralina la configurazione che aveva al collegamento?\nTutte le modifiche fatte
// da allora andranno perse."
inline constexpr int kTextRestoreUndoQuestion = 889;
// "Non c'è un punto di ripristino del collegamento di questa centralina."
inline constexpr int kTextRestoreNoConnectPoint = 890;
// "Il file non può essere scritto:"
inline constexpr int kTextRestoreFileNotWritten = 891;
// "Salva il punto di ripristino come"
inline constexpr int kTextRestoreSaveTitle = 892;
// "Non c'è un altro punto di questa centralina da confrontare."
inline constexpr int kTextRestoreNoOtherPoint = 893;

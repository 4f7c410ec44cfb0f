-- The demo station, loaded by scripts/run on top of the station schema of
-- tests/fixtures: the company whose CNPJ digits are those of
-- tools/sandbox/transacoes-exemplo.json, three nozzles, and the four open fuellings
-- (imprimiu null) that the sample transactions pay, plus one that nobody pays.
-- The fixtures' own sample rows are replaced.
SET client_min_messages = warning;
BEGIN;

DELETE FROM abastecimento_pre_pago;
DELETE FROM abastecimentos;
DELETE FROM bombas;
DELETE FROM empresa;

INSERT INTO empresa (idq, cnpj, inscricao_estadual, razao_social, nome, endereco, bairro,
                     cidade, estado, cep, fone)
VALUES (1, '12.345.678/0001-95', '110.042.490.114', 'AUTO POSTO DEMONSTRACAO LTDA',
        'POSTO DEMONSTRACAO', 'RODOVIA BR-153, KM 12', 'SETOR INDUSTRIAL', 'GOIÂNIA', 'GO',
        '74000-000', '(62) 3000-0000');

-- Nozzle codes as the automation writes them (three digits); the sample's nozzle
-- ids 1, 2 and 3 are these once padded. Totalizer readings below one million, so
-- the multiplier does not come into play.
INSERT INTO bombas (codbom, descricao, codpro, tanque, multiplicador, bom_ds_referencia,
                    bic_ds_sensor_idf, bic_vl_encerrante_automacao) VALUES
  ('001', 'BICO 01 GASOLINA', '00001', 1, 0, '01', '01', 104565.862),
  ('002', 'BICO 02 ETANOL',   '00002', 2, 0, '01', '02', 58214.902),
  ('003', 'BICO 03 DIESEL',   '00003', 3, 0, '02', '01', 231877.055);

-- Open fuellings: nozzle, total and totalizer reading are what the service matches.
INSERT INTO abastecimentos (bomba, codpro, litros, pu, total, encerrante, encerrante_automacao,
                            idfrentista, abt_ds_cartao_1, abt_ts_abastecimento) VALUES
  ('001', '00001', 25.467, 5.890, 150.00, 104523.417, 104523.417, '00001', 'CARTAO-00001',
   now() - interval '30 minutes'),
  ('002', '00002', 33.389, 5.990, 200.00, 58214.902, 58214.902, '00002', 'CARTAO-00002',
   now() - interval '24 minutes'),
  ('003', '00003', 21.885, 3.990, 87.32, 231877.055, 231877.055, '00001', 'CARTAO-00001',
   now() - interval '17 minutes'),
  ('001', '00001', 42.445, 5.890, 250.00, 104565.862, 104565.862, '00002', 'CARTAO-00002',
   now() - interval '9 minutes'),
  -- Paid at the cashier, not through the app: it keeps no payment row.
  ('002', '00002', 10.000, 5.990, 59.90, 58224.902, 58224.902, '00001', 'CARTAO-00001',
   now() - interval '4 minutes');

COMMIT;
